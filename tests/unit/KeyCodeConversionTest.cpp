#include <gtest/gtest.h>

#include "Screens/keyboard/KeyCodeConversion.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using KeyCodeConversionTest = fakes::PlatformTest;

constexpr std::uint16_t noKey = KeyCodeConversion::noKey;

TEST_F(KeyCodeConversionTest, CharactersFindTheirLowestKey) {
    // The US layout's answers for a few keys, and keys that type nothing.
    fake.inputSources.characters = {{0, "a"}, {18, "1"},  {47, "."}, {65, "."},
                                    {10, ""}, {36, "\r"}, {11, "b"}, {13, "w"}};
    const struct {
        QString character;
        std::uint16_t keyCode;
    } cases[] = {
        {"a", 0},     {"1", 18},    {".", 47},              // the main block's, not the keypad's
        {"A", noKey}, {"@", noKey}, {"\r", 36}, {"ab", 0},  // the first character counts
        {"", noKey},  {"x", noKey},
    };
    const KeyCodeConversion conversion;
    for (const auto& c : cases)
        EXPECT_EQ(conversion.keyCodeForChar(c.character), c.keyCode) << c.character.toStdString();
}

TEST_F(KeyCodeConversionTest, TheLayoutOfTheFirstLookupStays) {
    fake.inputSources.characters = {{0, "a"}, {12, "q"}};
    const KeyCodeConversion conversion;
    EXPECT_EQ(conversion.keyCodeForChar("q"), 12);
    fake.inputSources.characters = {{0, "q"}, {12, "a"}};  // the French layout
    EXPECT_EQ(conversion.keyCodeForChar("q"), 12);
    EXPECT_EQ(KeyCodeConversion().keyCodeForChar("a"), 0);
}

TEST_F(KeyCodeConversionTest, OneUnitOfTheTranslation) {
    fake.inputSources.characters = {{3, "fi"}, {5, QString::fromUtf16(u"\U0001F600")}};
    EXPECT_EQ(characterForKeyCode(3), "f");
    EXPECT_EQ(characterForKeyCode(5).size(), 1);
    EXPECT_EQ(characterForKeyCode(4), "");
}

}  // namespace
