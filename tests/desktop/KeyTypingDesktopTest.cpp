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
    // What the peer received as a text field shows it, a tab for each tab key.
    std::string textWithTabs() const {
        std::string text;
        for (const auto& key : peer.keyPresses()) text += key.keysym == XK_Tab ? "\t" : key.text;
        return text;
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

// Every key of every layout types the caption it shows, in every state of shift, option, caps
// lock and fn: a dead key waits for the next key, here a tab, and then types its accent. The
// real caps lock is never pressed.
TEST_F(KeyTypingDesktopTest, EveryKeyTypesItsCaptionInEveryLayoutAndState) {
    for (int tag : {100, 101, 102, 103, 104}) {
        typing.useLayout(tag);
        for (int bits = 0; bits < 16; ++bits) {
            const KeyModifiers state{.shift = (bits & 1) != 0,
                                     .fn = (bits & 8) != 0,
                                     .capsLock = (bits & 4) != 0,
                                     .option = (bits & 2) != 0};
            SCOPED_TRACE(testing::Message() << "layout " << tag << " state bits " << bits);
            const KeyCaptions captions = captionsFor(tag, state);
            std::string expected;
            peer.clear();
            const auto typeKey = [&](const char* usName, const QString& caption) {
                const std::string command = std::isdigit(usName[0])
                                                ? std::string("Press number ") + usName
                                                : std::string("Press ") + usName;
                isFnOn = state.fn;
                type({command.c_str(), state.shift, state.option, state.capsLock});
                isFnOn = false;
                typing.type("Press tab");
                expected += caption.toStdString() + "\t";
                // The peer reads each key before the next, as after a click: the poster's
                // spare key bindings wait for the reading.
                const auto tabs = std::count(expected.begin(), expected.end(), '\t');
                ASSERT_TRUE(peer.waitFor([&] {
                    const std::string text = textWithTabs();
                    return std::count(text.begin(), text.end(), '\t') == tabs;
                }));
                // No dead key, nor any other key without text, reaches the application.
                for (const auto& key : peer.keyPresses())
                    EXPECT_TRUE(IsModifierKey(key.keysym) || key.keysym == XK_Tab ||
                                !key.text.empty())
                        << usName << " keysym 0x" << std::hex << key.keysym;
            };
            for (std::size_t index = 0; index < letterKeyCount; ++index)
                typeKey(letterUsNames[index], captions.letters[index]);
            for (std::size_t index = 0; index < numberRowKeyCount; ++index)
                typeKey(numberRowUsNames[index], captions.numberRow[index]);
            EXPECT_TRUE(peer.waitFor([&] { return textWithTabs() == expected; }))
                << textWithTabs() << "\ninstead of\n"
                << expected;
            EXPECT_FALSE(capsLockPressed());
        }
    }
    EXPECT_EQ(keyboardState().locked_mods, 0u);
    EXPECT_FALSE(anyKeyDown());
}

// A dead key types nothing until the next key: a letter it accents arrives as one character,
// space types the accent alone, delete takes it back, and any other key follows the accent.
TEST_F(KeyTypingDesktopTest, ADeadKeyWaitsForTheKeyItAccents) {
    const struct {
        int tag;
        std::vector<Key> keys;
        const char* text;
    } cases[] = {
        {103, {{"Press ]"}, {"Press E"}}, "é"},  // Portuguese acute
        {103, {{"Press ]"}, {"Press E", true}}, "É"},
        {103, {{"Press ]"}, {"Press space"}}, "´"},
        {103, {{"Press ]"}, {"Press delete"}, {"Press A"}}, "a"},
        {103, {{"Press ]"}, {"Press B"}}, "´b"},
        {103, {{"Press ]"}, {"Press ]"}, {"Press A"}}, "´á"},
        {100, {{"Press ]"}, {"Press U"}}, "ü"},               // Danish diaeresis
        {104, {{"Press \\"}, {"Press Q", true}}, "À"},        // French grave
        {102, {{"Press N", false, true}, {"Press N"}}, "ñ"},  // US tilde
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        typing.useLayout(c.tag);
        peer.clear();
        for (const Key& key : c.keys) type(key);
        EXPECT_TRUE(peer.waitFor([&] { return peer.typedText() == c.text; })) << peer.typedText();
        EXPECT_FALSE(anyKeyDown());
    }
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
