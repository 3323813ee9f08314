#include <gtest/gtest.h>

#include <vector>

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/SystemMediaKeys.h"
#include "Screens/keyboard/keyboardValues.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using platform::CapsLockFlag;
using platform::CommandFlag;
using platform::ControlFlag;
using platform::FnFlag;
using platform::ModifierFlags;
using platform::OptionFlag;
using platform::ShiftFlag;
using KeyEvent = fakes::FakeEventPoster::KeyEvent;

std::vector<KeyEvent> press(std::uint16_t code, ModifierFlags flags = 0) {
    return {{true, code, flags}, {false, code, flags}};
}

struct FlagRow {
    bool* flag;
    ModifierFlags mask;
};
const FlagRow kFlags[] = {{&isCapsLockOn, CapsLockFlag}, {&isShiftOn, ShiftFlag},
                          {&isControlOn, ControlFlag},   {&isOptionOn, OptionFlag},
                          {&isCommandOn, CommandFlag},   {&isFnOn, FnFlag}};

void setModifiers(ModifierFlags flags) {
    for (const auto& row : kFlags) *row.flag = flags & row.mask;
}

ModifierFlags modifiersOn() {
    ModifierFlags flags = 0;
    for (const auto& row : kFlags) flags |= *row.flag ? row.mask : 0u;
    return flags;
}

class KeyTypingTest : public fakes::PlatformTest {
  protected:
    void SetUp() override { useLayout(102); }
    void useLayout(int tag) { sharedCommonFunctions().settingsKBModal->layoutBtnTag = tag; }
    const std::vector<KeyEvent>& keys() const { return fake.eventPoster.keyEvents; }
};

enum class Entry { Character, Navigation };

struct ReductionCase {
    Entry entry;
    const char* command;
    std::uint16_t keyCode;
};

TEST_F(KeyTypingTest, CommandTextsReduceToTheirKeyNames) {
    const ReductionCase cases[] = {
        {Entry::Character, "Press A", 0},
        {Entry::Character, "Press M", 46},
        {Entry::Character, "Press number 0", 29},
        {Entry::Character, "Press number 7", 26},
        {Entry::Character, "Press 7", 26},
        {Entry::Character, "Press number", 0},  // "number" is no key
        {Entry::Character, "Press delete", 51},
        {Entry::Character, "Press space", 49},
        {Entry::Character, "Press `", 50},
        {Entry::Character, "Press \\", 42},
        {Entry::Character, "Press ;", 41},
        {Entry::Character, "Press '", 39},
        {Entry::Character, "Press page down", 0},  // only the navigation entry knows it
        {Entry::Character, "Press a", 0},
        {Entry::Navigation, "Press tab", 48},
        {Entry::Navigation, "Press return", 36},
        {Entry::Navigation, "Press page down", 121},
        {Entry::Navigation, "Press page up", 116},
        {Entry::Navigation, "Press left", 123},
        {Entry::Navigation, "Press up", 126},
        {Entry::Navigation, "Press F1", 122},
        {Entry::Navigation, "Press F12", 111},
        {Entry::Navigation, "Press F13", 0},  // the US table stops at F12
        {Entry::Navigation, "Press f1", 0},
        {Entry::Navigation, "Press number 5", 0},  // no "number " removal here
        {Entry::Character, "Press *", 67},
        {Entry::Character, "Press +", 69},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        fake.eventPoster.keyEvents.clear();
        fake.inputSources.enabled = {"com.apple.keylayout.US", "com.apple.keylayout.French"};
        fake.inputSources.selected = "com.apple.keylayout.French";
        if (c.entry == Entry::Character) {
            sharedKeyboardValues().typeKeyCommand(c.command);
        } else {
            sharedKeyboardValues().typeNavigationKeyCommand(c.command);
        }
        EXPECT_EQ(keys(), press(c.keyCode));
        EXPECT_EQ(fake.inputSources.selected, "com.apple.keylayout.US");
    }
}

struct FlagsCase {
    ModifierFlags on;
    ModifierFlags posted;
};

// The US layout posts every modifier that is on; afterwards only caps lock is still on.
TEST_F(KeyTypingTest, UsKeysCarryEveryModifierAndReleaseTheOneShotOnes) {
    const FlagsCase cases[] = {
        {0, 0},
        {ShiftFlag | OptionFlag, 0xA0000},
        {CapsLockFlag, 0x10000},
        {ControlFlag, 0x40000},
        {CommandFlag | ShiftFlag, 0x120000},
        {FnFlag, 0x800000},
        {CapsLockFlag | ShiftFlag | ControlFlag | OptionFlag | CommandFlag | FnFlag, 0x9F0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.on);
        fake.eventPoster.keyEvents.clear();
        setModifiers(c.on);
        sharedKeyboardValues().typeKeyCommand("Press E");
        EXPECT_EQ(keys(), press(14, c.posted));
        EXPECT_EQ(modifiersOn(), c.on & CapsLockFlag);
    }
}

// With caps lock and option the US keys show captions of other tables, or that no US keystroke
// types (Þ, SS, ʼ): a key goes out as the keystroke that shows its caption, or types the
// caption where none does. A shortcut goes out as the key.
TEST_F(KeyTypingTest, UsCapsLockWithOptionKeysTypeTheirCaptions) {
    const ModifierFlags shiftOption = ShiftFlag | OptionFlag;
    const struct {
        ModifierFlags on;
        const char* command;
        std::u32string typed;
        std::vector<KeyEvent> posted;
    } cases[] = {
        {CapsLockFlag | OptionFlag, "Press T", U"\u00DE", {}},
        {CapsLockFlag | OptionFlag, "Press S", U"SS", {}},
        {CapsLockFlag | OptionFlag, "Press P", U",", {}},
        {CapsLockFlag | OptionFlag | FnFlag, "Press T", U"", press(17, shiftOption | FnFlag)},
        {CapsLockFlag | OptionFlag | ShiftFlag, "Press O", U"", press(31, shiftOption)},
        {CapsLockFlag | OptionFlag, "Press number 1", U"", press(18, 0)},
        {CapsLockFlag | OptionFlag, "Press =", U"", press(24, 0)},
        {CapsLockFlag | OptionFlag | FnFlag, "Press number 2", U"",
         press(19, shiftOption | FnFlag)},
        {CapsLockFlag | OptionFlag | CommandFlag, "Press T", U"",
         press(17, CapsLockFlag | OptionFlag | CommandFlag)},
        {OptionFlag, "Press T", U"", press(17, OptionFlag)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << " " << std::hex << c.on);
        fake.eventPoster.keyEvents.clear();
        fake.eventPoster.typedCharacters.clear();
        setModifiers(c.on);
        sharedKeyboardValues().typeKeyCommand(c.command);
        EXPECT_EQ(fake.eventPoster.typedCharacters, c.typed);
        EXPECT_EQ(keys(), c.posted);
        EXPECT_EQ(modifiersOn(), c.on & CapsLockFlag);
    }
}

// 99 is stored when no layout matched: it types the US keys, like every tag without a table.
TEST_F(KeyTypingTest, TagsWithoutAKeystrokeTableTypeTheUsKeys) {
    for (int tag : {99, 102, 0, 105, -1}) {
        SCOPED_TRACE(tag);
        useLayout(tag);
        fake.eventPoster.keyEvents.clear();
        setModifiers(ShiftFlag);
        sharedKeyboardValues().typeKeyCommand("Press *");
        EXPECT_EQ(keys(), press(67, ShiftFlag));  // a layout table types "*" as key 28
        EXPECT_FALSE(isShiftOn);
    }
}

TEST_F(KeyTypingTest, ScanningModesDelayTheKeyWithTheModifiersOfThePress) {
    for (PointerModeFlag* mode : {&xyModeOn, &radarModeOn}) {
        fake.eventPoster.keyEvents.clear();
        *mode = true;
        setModifiers(ShiftFlag | CapsLockFlag);
        sharedKeyboardValues().typeKeyCommand("Press B");
        EXPECT_TRUE(keys().empty());
        // The keyboard releases its one-shot modifiers as soon as the call returns.
        isShiftOn = false;
        fake.scheduler.advanceSeconds(0.29);
        EXPECT_TRUE(keys().empty());
        isOptionOn = true;  // the next key's, which this one does not take
        fake.scheduler.advanceSeconds(0.01);
        EXPECT_EQ(keys(), press(11, ShiftFlag | CapsLockFlag));
        EXPECT_TRUE(isOptionOn);
        *mode = false;
    }
    fake.eventPoster.keyEvents.clear();
    sharedKeyboardValues().typeNavigationKeyCommand("Press tab");
    EXPECT_EQ(keys(), press(48, OptionFlag | CapsLockFlag));
}

TEST_F(KeyTypingTest, MediaKeysCarryNoModifiers) {
    using platform::MediaKey;
    setModifiers(CapsLockFlag | ShiftFlag | ControlFlag | OptionFlag | CommandFlag | FnFlag);
    for (int keyType : {7, 0, 22, 3}) postMediaKey(keyType);
    EXPECT_EQ(fake.eventPoster.mediaKeys,
              (std::vector{MediaKey::Mute, MediaKey::SoundUp, MediaKey::IlluminationDown,
                           MediaKey::BrightnessDown}));
    EXPECT_TRUE(keys().empty());
    EXPECT_TRUE(fake.eventPoster.typedCharacters.empty());
}

}  // namespace
