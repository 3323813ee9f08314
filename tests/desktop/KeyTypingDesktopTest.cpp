#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Screens/ModeState.h"
#include "Screens/keyboard/CaptionSelection.h"
#include "Screens/keyboard/KeyCodeConversion.h"
#include "tests/desktop/support/TypingDesktop.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// One key of the on-screen keyboard: its command, with the sticky modifiers set before it.
struct Key {
    const char* command;
    bool shift = false;
    bool option = false;
    bool capsLock = false;
};

struct LayoutRow {
    const char* layout;
    int tag;
    std::vector<Key> keys;
    const char* text;  // what the peer's text field shows afterwards
};

// Keys typed by the typing service on a private X server into a peer window with the focus.
class KeyTypingDesktopTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(peer.focus()); }

    void type(const Key& key) { typing.type(key.command, key.shift, key.option, key.capsLock); }

    bool anyKeyDown() const {
        char keys[32];
        XQueryKeymap(peer.connection(), keys);
        return std::any_of(std::begin(keys), std::end(keys), [](char k) { return k != 0; });
    }
    bool capsLockPressed() const {
        const auto& keys = peer.keys();
        return std::any_of(keys.begin(), keys.end(),
                           [](const auto& key) { return key.keysym == XK_Caps_Lock; });
    }
    XkbStateRec keyboardState() const {
        XkbStateRec state{};
        XkbGetState(peer.connection(), XkbUseCoreKbd, &state);
        return state;
    }

    desktop::TypingDesktop typing;
    desktop::PeerWindow& peer = typing.peer;
};

TEST_F(KeyTypingDesktopTest, EveryLayoutTypesItsCharactersIntoAnotherApplication) {
    const LayoutRow rows[] = {
        {"US",
         102,
         {{"Press H", true},
          {"Press I"},
          {"Press number 1", true},
          {"Press space"},
          {"Press O", false, true},
          {"Press C", false, true, true},
          {"Press A", false, false, true},
          {"Press ;", true}},
         "Hi! ø¸A:"},
        {"Portuguese",
         103,
         {{"Press ;"},
          {"Press `"},
          {"Press number 2", true},
          {"Press number 2", false, true},
          {"Press -"},
          {"Press number 7", true},
          {"Press E", false, true},
          {"Press F", true}},
         "ç<\"@'/æF"},
        {"French",
         104,
         {{"Press Q"},
          {"Press number 2"},
          {"Press number 7"},
          {"Press number 0"},
          {"Press E", false, true},
          {"Press E", true, true},
          {"Press '"},
          {"Press number 1"},
          {"Press M"},
          {"Press number 1", true},
          {"Press I", true, true}},
         "aéèàêÊù&,1ï"},
        {"Danish",
         100,
         {{"Press ["},
          {"Press ;"},
          {"Press '"},
          {"Press N", false, true},
          {"Press ;", false, true},
          {"Press '", true, true},
          {"Press [", true},
          {"Press E", false, true},
          {"Press number 2", true}},
         "åæøñäÖÅé\""},
        {"Hebrew",
         101,
         {{"Press A"},
          {"Press T"},
          {"Press ,"},
          {"Press number 7", true},
          {"Press A", false, true},
          {"Press /"},
          {"Press U", true, true}},
         "\u05E9\u05D0\u05EA\u20AA\u05E9\u05C2.\u05D5\u05BC"},
    };
    for (const LayoutRow& row : rows) {
        SCOPED_TRACE(row.layout);
        peer.clear();
        typing.useLayout(row.tag);
        for (const Key& key : row.keys) type(key);
        EXPECT_TRUE(peer.waitFor([&] { return peer.typedText() == row.text; })) << peer.typedText();
        EXPECT_FALSE(anyKeyDown());
        const XkbStateRec state = keyboardState();
        EXPECT_EQ(state.mods, 0u);
        EXPECT_EQ(state.locked_mods, 0u);
        EXPECT_FALSE(capsLockPressed());
    }
}

// With caps lock and option the US letter and number-row keys type what their captions show
// (Þ, SS, ʼ, a plain digit ...), with fn too, and the real caps lock is never pressed.
TEST_F(KeyTypingDesktopTest, UsCapsLockWithOptionTypesTheCaptions) {
    typing.useLayout(102);
    for (const bool fn : {false, true}) {
        SCOPED_TRACE(fn ? "fn" : "no fn");
        const KeyModifiers state{.fn = fn, .capsLock = true, .option = true};
        const KeyCaptions captions = captionsFor(102, state);
        const auto typesItsCaption = [&](const char* usName, const QString& caption) {
            SCOPED_TRACE(usName);
            peer.clear();
            isFnOn = fn;
            type({(std::string("Press ") + usName).c_str(), false, true, true});
            isFnOn = false;
            EXPECT_TRUE(peer.waitFor([&] { return peer.typedText() == caption.toStdString(); }))
                << peer.typedText() << " instead of " << caption.toStdString();
            EXPECT_FALSE(capsLockPressed());
        };
        for (std::size_t index = 0; index < letterKeyCount; ++index)
            typesItsCaption(letterUsNames[index], captions.letters[index]);
        for (std::size_t index = 0; index < numberRowKeyCount; ++index)
            typesItsCaption(numberRowUsNames[index], captions.numberRow[index]);
    }
    EXPECT_EQ(keyboardState().locked_mods, 0u);
    EXPECT_FALSE(anyKeyDown());
}

// Every cell of every layout, in each state of shift and option: one character, or one dead key
// where the layout has a lone accent; a dead key and its letter arrive as one character.
TEST_F(KeyTypingDesktopTest, EveryCellOfTheLayoutsTypesARealCharacter) {
    const std::string names = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789`-=[]\\;',./";
    for (int tag : {100, 101, 103, 104}) {
        typing.useLayout(tag);
        for (int state = 0; state < 4; ++state) {
            SCOPED_TRACE(testing::Message() << "layout " << tag << " state " << state);
            peer.clear();
            for (char name : names) {
                const std::string command = std::isdigit(name) ? std::string("Press number ") + name
                                                               : std::string("Press ") + name;
                typing.type(command.c_str(), state & 1, state & 2);
            }
            // Everything has arrived once the last key, a plain tab, has.
            typing.type("Press tab");
            ASSERT_TRUE(peer.waitFor([&] {
                const auto presses = peer.keyPresses();
                return !presses.empty() && presses.back().keysym == XK_Tab;
            }));
            int typed = 0;
            for (const auto& key : peer.keyPresses()) {
                if (IsModifierKey(key.keysym) || key.keysym == XK_Tab) continue;
                ++typed;
                const bool deadKey = key.keysym >= XK_dead_grave && key.keysym <= XK_dead_diaeresis;
                EXPECT_TRUE(!key.text.empty() || (deadKey && tag != 101))
                    << "keysym 0x" << std::hex << key.keysym;
            }
            // Hebrew captions are empty or hold a letter and its mark.
            if (tag != 101) {
                EXPECT_EQ(typed, static_cast<int>(names.size()));
            }
            EXPECT_FALSE(anyKeyDown());
        }
    }
}

// A dead key of a layout that no key after it accents arrives as the dead key itself.
TEST_F(KeyTypingDesktopTest, LoneDeadKeyArrivesAsADeadKey) {
    typing.useLayout(103);
    type({"Press ]"});  // Portuguese: the acute accent
    ASSERT_TRUE(peer.waitFor([&] { return peer.keyPresses().size() == 1; }));
    EXPECT_EQ(peer.keyPresses()[0].keysym, static_cast<unsigned long>(XK_dead_acute));
    EXPECT_FALSE(anyKeyDown());
}

TEST_F(KeyTypingDesktopTest, CharactersFindTheirKeysInTheLayoutOfTheFirstLookup) {
    const KeyCodeConversion conversion;
    EXPECT_EQ(conversion.keyCodeForChar("a"), 0);
    EXPECT_EQ(conversion.keyCodeForChar("1"), 18);
    EXPECT_EQ(conversion.keyCodeForChar("A"), KeyCodeConversion::noKey);
    EXPECT_EQ(conversion.keyCodeForChar("@"), KeyCodeConversion::noKey);
    ASSERT_EQ(std::system(("setxkbmap -display " + typing.server.displayName() + " fr").c_str()),
              0);
    // The French layout is current once the input sources have read the new keymap.
    QTimer tick;
    tick.start(5);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (characterForKeyCode(12) != "a" && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(characterForKeyCode(12), "a");
    EXPECT_EQ(conversion.keyCodeForChar("a"), 0);
}

}  // namespace
