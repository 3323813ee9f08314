#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/X11EventPoster.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/XvfbServer.h"

#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using namespace platform;

// The peer's window spans root (100, 100) to (500, 400).
class EventPosterTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(peer.focus()); }

    // Loads another keymap, as the user's desktop would: layouts and setxkbmap's other options.
    void setLayout(const std::string& layouts) {
        const std::string command =
            "setxkbmap -display " + server.displayName() + " -layout " + layouts;
        ASSERT_EQ(std::system(command.c_str()), 0);
    }

    // The first key press that is not a modifier, once every pressed key is released again.
    std::optional<desktop::KeyRecord> typedKey() {
        const auto isTyped = [](const desktop::KeyRecord& k) {
            return k.press && !IsModifierKey(k.keysym);
        };
        const auto& keys = peer.keys();
        const bool arrived = peer.waitFor([&] {
            const auto presses =
                std::count_if(keys.begin(), keys.end(), [](const auto& k) { return k.press; });
            return std::any_of(keys.begin(), keys.end(), isTyped) &&
                   presses * 2 == static_cast<long>(keys.size());
        });
        if (!arrived) return std::nullopt;
        return *std::find_if(keys.begin(), keys.end(), isTyped);
    }

    std::optional<desktop::KeyRecord> type(std::uint16_t code, ModifierFlags flags) {
        peer.clear();
        EXPECT_TRUE(poster->keyDown(code, flags));
        EXPECT_TRUE(poster->keyUp(code, flags));
        return typedKey();
    }

    bool anyKeyDown() const {
        char keys[32];
        XQueryKeymap(peer.connection(), keys);
        return std::any_of(std::begin(keys), std::end(keys), [](char k) { return k != 0; });
    }

    std::vector<KeySym> keyboardMapping() const {
        int first = 0;
        int last = 0;
        XDisplayKeycodes(peer.connection(), &first, &last);
        int width = 0;
        KeySym* syms = XGetKeyboardMapping(peer.connection(), first, last - first + 1, &width);
        std::vector<KeySym> all(syms, syms + (last - first + 1) * width);
        XFree(syms);
        return all;
    }

    unsigned lockedModifiers() const {
        XkbStateRec state{};
        XkbGetState(peer.connection(), XkbUseCoreKbd, &state);
        return state.locked_mods;
    }

    desktop::XvfbServer server;
    desktop::PeerWindow peer{100, 100, 400, 300};
    std::unique_ptr<X11EventPoster> poster = std::make_unique<X11EventPoster>();
};

TEST_F(EventPosterTest, ClicksArriveAtTheirRootPoint) {
    struct Case {
        MouseButton button;
        unsigned xButton;
    };
    for (const Case& c : {Case{MouseButton::Left, 1}, Case{MouseButton::Right, 3}}) {
        SCOPED_TRACE(c.xButton);
        peer.clear();
        ASSERT_TRUE(poster->mouseDown(c.button, {250.4, 180.6}, 1));
        ASSERT_TRUE(poster->mouseUp(c.button, {250.4, 180.6}, 1));
        ASSERT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 2; }));
        for (const auto& b : peer.buttons()) {
            EXPECT_EQ(b.button, c.xButton);
            EXPECT_EQ(b.rootX, 250);
            EXPECT_EQ(b.rootY, 181);
        }
        EXPECT_TRUE(peer.buttons()[0].press);
        EXPECT_FALSE(peer.buttons()[1].press);
    }
}

TEST_F(EventPosterTest, DoubleClickIsTwoPressesAtOnePoint) {
    for (int clickState : {1, 2}) {
        poster->mouseDown(MouseButton::Left, {300, 200}, clickState);
        poster->mouseUp(MouseButton::Left, {300, 200}, clickState);
    }
    ASSERT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 4; }));
    const auto& b = peer.buttons();
    EXPECT_TRUE(b[0].press && !b[1].press && b[2].press && !b[3].press);
    for (const auto& event : b) {
        EXPECT_EQ((desktop::RootPoint{event.rootX, event.rootY}), (desktop::RootPoint{300, 200}));
    }
}

TEST_F(EventPosterTest, DragHoldsTheButtonThroughTheMotion) {
    poster->mouseDown(MouseButton::Left, {150, 150}, 1);
    poster->mouseDragged(MouseButton::Left, {200, 170});
    poster->mouseDragged(MouseButton::Left, {260, 190});
    poster->mouseUp(MouseButton::Left, {260, 190}, 1);
    ASSERT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 2; }));

    const auto& motions = peer.motions();
    const auto dragged = [&](int x, int y) {
        return std::any_of(motions.begin(), motions.end(), [&](const auto& m) {
            return m.rootX == x && m.rootY == y && (m.state & Button1Mask);
        });
    };
    EXPECT_TRUE(dragged(200, 170));
    EXPECT_TRUE(dragged(260, 190));
    const auto& release = peer.buttons()[1];
    EXPECT_FALSE(release.press);
    EXPECT_EQ((desktop::RootPoint{release.rootX, release.rootY}), (desktop::RootPoint{260, 190}));
    EXPECT_TRUE(release.state & Button1Mask);
}

TEST_F(EventPosterTest, WarpIsReadBackFromTheServer) {
    ASSERT_TRUE(poster->warpPointer({321, 234}));
    XSync(peer.connection(), False);
    EXPECT_EQ(peer.pointer(), (desktop::RootPoint{321, 234}));
    EXPECT_EQ(poster->pointerLocation(), QPointF(321, 234));
}

struct KeyCase {
    std::uint16_t code;
    ModifierFlags flags;
    unsigned long keysym;  // compared for keys that type no text
    const char* text;
    unsigned state;  // of Shift, Lock, Control and Mod1 during the press
};

constexpr unsigned kModifierMasks = ShiftMask | LockMask | ControlMask | Mod1Mask;

void expectTyped(const std::optional<desktop::KeyRecord>& key, const KeyCase& c) {
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->text, c.text);
    if (std::string(c.text).empty()) {
        EXPECT_EQ(key->keysym, c.keysym);
    }
    EXPECT_EQ(key->state & kModifierMasks, c.state);
}

// Typed as a US keyboard types them: the code names the position, shift its second character,
// option its option character, and the keymap is completed where it lacks the keysym.
TEST_F(EventPosterTest, KeysArriveAsTheUsKeyboardTypesThem) {
    const KeyCase cases[] = {
        {0, 0, XK_a, "a", 0},
        {0, ShiftFlag, XK_A, "A", ShiftMask},
        {19, ShiftFlag, XK_at, "@", ShiftMask},
        {50, ShiftFlag, XK_asciitilde, "~", ShiftMask},
        // Caps lock capitalises its key without the real lock.
        {0, CapsLockFlag, XK_A, "A", ShiftMask},
        {0, CapsLockFlag | ShiftFlag, XK_A, "A", ShiftMask},
        {18, CapsLockFlag, XK_1, "1", 0},
        {8, CapsLockFlag | CommandFlag, XK_c, "c", ControlMask},
        {8, CommandFlag, XK_c, "c", ControlMask},
        {8, ControlFlag | ShiftFlag, XK_C, "C", ControlMask | ShiftMask},
        {2, OptionFlag | CommandFlag, XK_d, "d", ControlMask | Mod1Mask},
        // Option is Alt with the keys that type no character, and command+tab is Alt+Tab.
        {123, OptionFlag, XK_Left, "", Mod1Mask},
        {48, OptionFlag, XK_Tab, "", Mod1Mask},
        {48, CommandFlag, XK_Tab, "", Mod1Mask},
        {118, OptionFlag | FnFlag, XK_F4, "", Mod1Mask},
        {49, OptionFlag, XK_nobreakspace, "\u00A0", 0},
        {36, 0, XK_Return, "", 0},
        {122, FnFlag, XK_F1, "", 0},
        {111, 0, XK_F12, "", 0},
        {52, 0, XK_KP_Enter, "", 0},
        // Not in the keymap: typed through a spare key code.
        {31, OptionFlag, XK_oslash, "ø", 0},
        {19, OptionFlag | ShiftFlag, XK_EuroSign, "€", ShiftMask},
        {14, OptionFlag, XK_dead_acute, "", 0},
        // Caps lock with option: the option letter's capital where the keyboard has one.
        {39, OptionFlag | CapsLockFlag, XK_AE, "Æ", 0},
        {8, OptionFlag | CapsLockFlag, XK_Ccedilla, "Ç", 0},
        {3, OptionFlag | CapsLockFlag, 0x8f6 /* XK_function */, "ƒ", 0},
        {35, OptionFlag | CapsLockFlag, XK_Greek_pi, "π", 0},
        // Caps lock cannot turn these into keysyms.
        {1, OptionFlag | CapsLockFlag, XK_ssharp, "ß", 0},
        {46, OptionFlag | CapsLockFlag, XK_mu, "µ", 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " flags " << std::hex << c.flags);
        expectTyped(type(c.code, c.flags), c);
        EXPECT_FALSE(anyKeyDown());
        EXPECT_FALSE(lockedModifiers() & LockMask);
        EXPECT_TRUE(std::none_of(peer.keys().begin(), peer.keys().end(), [](const auto& key) {
            return key.keysym == XK_Caps_Lock;
        })) << "the real caps lock was pressed";
    }
}

TEST_F(EventPosterTest, KeysTypeTheUsCharacterUnderOtherLayouts) {
    struct LayoutCase {
        const char* layouts;
        int group;
        KeyCase key;
    };
    const LayoutCase cases[] = {
        {"fr", 0, {0, 0, XK_a, "a", 0}},
        {"fr", 0, {12, 0, XK_q, "q", 0}},
        {"fr", 0, {18, 0, XK_1, "1", 0}},
        {"dk", 0, {33, 0, XK_bracketleft, "[", 0}},
        {"dk", 0, {19, ShiftFlag, XK_at, "@", ShiftMask}},
        {"dk", 0, {41, ShiftFlag, XK_colon, ":", ShiftMask}},
        {"il", 0, {0, 0, XK_a, "a", 0}},
        {"il", 0, {8, CommandFlag, XK_c, "c", ControlMask}},
        {"us,dk", 1, {33, 0, XK_bracketleft, "[", 0}},
        {"us,dk", 1, {39, OptionFlag, XK_ae, "æ", 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.layouts << " group " << c.group << " code " << c.key.code);
        setLayout(c.layouts);
        XkbLockGroup(peer.connection(), XkbUseCoreKbd, c.group);
        XSync(peer.connection(), False);
        expectTyped(type(c.key.code, c.key.flags), c.key);
        EXPECT_FALSE(anyKeyDown());
    }
}

// The key-up releases what the key-down pressed even when its flags type another key.
TEST_F(EventPosterTest, KeyUpReleasesTheKeyItsKeyDownPressed) {
    setLayout("dk");
    ASSERT_TRUE(poster->keyDown(41, ShiftFlag));  // ':' is shift and '.' here, ';' shift and ','
    ASSERT_TRUE(poster->keyUp(41, 0));
    ASSERT_TRUE(typedKey().has_value());
    EXPECT_FALSE(anyKeyDown());
    EXPECT_FALSE(poster->keyUp(41, 0));  // nothing is down any more
}

TEST_F(EventPosterTest, CapsLockKeyHoldsTheLockUntilItsKeyUp) {
    ASSERT_TRUE(poster->keyDown(57, 0));
    ASSERT_TRUE(poster->keyDown(57, 0));
    EXPECT_TRUE(lockedModifiers() & LockMask);
    expectTyped(type(0, 0), {0, 0, XK_A, "A", LockMask});
    ASSERT_TRUE(poster->keyUp(57, 0));
    EXPECT_FALSE(lockedModifiers() & LockMask);
}

TEST_F(EventPosterTest, MediaKeysArriveAsTheirKeysyms) {
    struct Case {
        MediaKey key;
        unsigned long keysym;
    };
    for (const Case& c :
         {Case{MediaKey::Mute, XF86XK_AudioMute}, Case{MediaKey::SoundUp, XF86XK_AudioRaiseVolume},
          Case{MediaKey::IlluminationDown, XF86XK_KbdBrightnessDown}}) {
        peer.clear();
        ASSERT_TRUE(poster->mediaKey(c.key));
        const auto key = typedKey();
        ASSERT_TRUE(key.has_value());
        EXPECT_EQ(key->keysym, c.keysym);
        EXPECT_EQ(key->state & kModifierMasks, 0u);
    }
    EXPECT_FALSE(poster->mediaKey(static_cast<MediaKey>(4)));
}

// Many characters missing from the keymap, all posted before the peer reads any of them.
TEST_F(EventPosterTest, SpareBindingsHoldUntilClientsHaveReadThem) {
    const std::uint16_t codes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (std::uint16_t code : codes) {
        poster->keyDown(code, OptionFlag);
        poster->keyUp(code, OptionFlag);
    }
    ASSERT_TRUE(peer.waitFor([&] { return peer.keyPresses().size() == std::size(codes); }));
    EXPECT_EQ(peer.typedText(), "åß∂ƒ˙©Ω≈ç√");
}

// Characters go out as themselves, without modifiers, whatever keys the keymap has for them.
TEST_F(EventPosterTest, CharactersArriveAsThemselves) {
    setLayout("us,il");
    const std::u32string characters = U"é!Ê\u05E9\u05C2\u20AA\u200Ea";
    for (char32_t c : characters) ASSERT_TRUE(poster->typeCharacter(c));
    ASSERT_TRUE(peer.waitFor([&] { return peer.keyPresses().size() == characters.size(); }));
    EXPECT_EQ(peer.typedText(), "é!Ê\u05E9\u05C2\u20AA\u200Ea");
    for (const auto& key : peer.keyPresses()) EXPECT_EQ(key.state & kModifierMasks, 0u);
    EXPECT_FALSE(anyKeyDown());
}

// Keys, modifiers and the lock that are still held when the poster goes are released.
TEST_F(EventPosterTest, NothingStaysHeldWhenThePosterGoes) {
    ASSERT_TRUE(poster->keyDown(57, 0));
    ASSERT_TRUE(poster->keyDown(0, ShiftFlag | OptionFlag | CommandFlag));
    ASSERT_TRUE(poster->keyDown(1, CapsLockFlag));
    ASSERT_TRUE(poster->keyDown(2, CapsLockFlag | OptionFlag));
    EXPECT_TRUE(anyKeyDown());
    EXPECT_TRUE(lockedModifiers() & LockMask);
    poster.reset();
    EXPECT_FALSE(anyKeyDown());
    EXPECT_EQ(lockedModifiers(), 0u);
}

TEST_F(EventPosterTest, KeymapIsRestoredWhenThePosterGoes) {
    const auto before = keyboardMapping();
    type(31, OptionFlag);
    EXPECT_NE(keyboardMapping(), before);
    poster.reset();
    EXPECT_EQ(keyboardMapping(), before);
}

// The layout names the character by its legacy keysym, the table by its code point.
TEST_F(EventPosterTest, CharacterOfTheLayoutIsTypedOnItsOwnKey) {
    setLayout("fr -variant latin9");
    const auto before = keyboardMapping();
    expectTyped(type(12, OptionFlag), {12, OptionFlag, XK_oe, "œ", 0});
    EXPECT_EQ(keyboardMapping(), before);
}

TEST(EventPosterWithoutDisplay, ReportsUnavailableAndPostsNothing) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    X11EventPoster poster;
    EXPECT_FALSE(poster.isAvailable());
    EXPECT_FALSE(poster.keyDown(0, 0));
    EXPECT_FALSE(poster.mouseDown(MouseButton::Left, {1, 1}, 1));
    EXPECT_FALSE(poster.warpPointer({1, 1}));
    EXPECT_FALSE(poster.pointerLocation().has_value());
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
