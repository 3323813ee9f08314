#include <gtest/gtest.h>

#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/AtspiRoles.h"
#include "platform/accessibility/TextOffsets.h"

namespace {

using platform::AxRole;
using platform::TextLines;
namespace role = platform::role;

struct RoleCase {
    const char* atspiName;
    TextLines lines;
    AxRole expected;
};

TEST(AtspiRolesTest, MapsEveryTextRoleToAFieldOrAreaAndKeepsOtherRolesApart) {
    const RoleCase cases[] = {
        // GTK's and Qt's line edits are single-line "text".
        {"text", TextLines::single, {role::textField, {}}},
        {"text", TextLines::multi, {role::textArea, {}}},
        {"text", TextLines::unknown, {role::textArea, {}}},
        {"entry", TextLines::unknown, {role::textField, {}}},
        {"entry", TextLines::single, {role::textField, {}}},
        // A web page's text area.
        {"entry", TextLines::multi, {role::textArea, {}}},
        {"password text", TextLines::single, {role::textField, role::secureTextField}},
        {"editbar", TextLines::unknown, {role::textField, {}}},
        {"terminal", TextLines::multi, {role::textArea, {}}},
        {"terminal", TextLines::single, {role::textArea, {}}},
        {"document text", TextLines::unknown, {role::textArea, {}}},
        {"application", TextLines::unknown, {role::application, {}}},
        {"desktop frame", TextLines::unknown, {role::systemWide, {}}},
        {"combo box", TextLines::unknown, {"AXComboBox", {}}},
        // Lines never turn a non-text element into a text one.
        {"push button", TextLines::single, {"AXPushButton", {}}},
        {"label", TextLines::multi, {"AXLabel", {}}},
        {"frame", TextLines::unknown, {"AXFrame", {}}},
        {"", TextLines::unknown, {"AXUnknown", {}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::axRoleOf(c.atspiName, c.lines), c.expected)
            << c.atspiName << " lines " << static_cast<int>(c.lines);
    }
}

TEST(AtspiRolesTest, OnlyPasswordTextHidesItsText) {
    EXPECT_TRUE(platform::isPasswordRole("password text"));
    for (const char* name : {"text", "entry", "terminal", "label", ""})
        EXPECT_FALSE(platform::isPasswordRole(name)) << name;
}

struct OffsetCase {
    QString text;
    qint64 utf16;
    qint64 characters;
};

TEST(TextOffsetsTest, ConvertsBetweenUtf16UnitsAndCharactersBothWays) {
    const QString emoji = QString::fromUtf8(
        "a\xF0\x9F\x98\x80"
        "b");  // a, U+1F600, b
    const OffsetCase cases[] = {
        {"hello", 3, 3}, {QString::fromUtf8("h\xC3\xA9llo"), 2, 2},
        {emoji, 0, 0},   {emoji, 1, 1},
        {emoji, 3, 2},   {emoji, 4, 3},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::characterOffsetOf(c.text, c.utf16), c.characters)
            << c.text.toStdString() << " @" << c.utf16;
        EXPECT_EQ(platform::utf16OffsetOf(c.text, c.characters), c.utf16)
            << c.text.toStdString() << " #" << c.characters;
    }
}

TEST(TextOffsetsTest, OffsetsPastTheEndClampToTheEnd) {
    const QString emoji = QString::fromUtf8("a\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::characterOffsetOf(emoji, 10), 2);
    EXPECT_EQ(platform::utf16OffsetOf(emoji, 10), 3);
}

}  // namespace
