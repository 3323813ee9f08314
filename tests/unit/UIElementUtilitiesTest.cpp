#include <gtest/gtest.h>

#include "Screens/Focused.h"
#include "Screens/UIElementUtilities.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using fakes::FakeElement;
using U = UIElementUtilities;

class UIElementUtilitiesTest : public fakes::PlatformTest {
  protected:
    // An application window holding a text field, the way another program's tree looks.
    UIElementUtilitiesTest() {
        app = FakeElement::make("AXApplication", "Editor");
        window = FakeElement::make("AXWindow", "Notes");
        window->parentElement = app;
        field = FakeElement::make("AXTextField");
        field->parentElement = window;
        field->valueValue = "secret draft";
        field->selectedTextRangeValue = platform::TextRange{3, 0};
        field->editable = true;
    }
    std::shared_ptr<FakeElement> app, window, field;
};

TEST_F(UIElementUtilitiesTest, PointerConversionUsesTheLastScreenHoldingThePoint) {
    EXPECT_EQ(U::carbonScreenPointFromCocoaScreenPoint({100, 700}), QPointF(100, 199));
    EXPECT_EQ(U::carbonScreenPointFromCocoaScreenPoint({-5, 700}), QPointF(0, 0));
    fake.display.screens = {{0, 0, 1440, 900}, {0, 0, 1000, 600}};
    EXPECT_EQ(U::carbonScreenPointFromCocoaScreenPoint({100, 500}), QPointF(100, 99));
    EXPECT_EQ(U::flippedScreenBounds({10, 20, 100, 50}), QRectF(10, 830, 100, 50));
}

TEST_F(UIElementUtilitiesTest, DescriptionsOfATextFieldInAnotherApplication) {
    EXPECT_EQ(U::lineageDescriptionOfUIElement(field), "AXTextField");
    EXPECT_EQ(U::focusValueOfUIElement(field), "AXTextField");
    EXPECT_EQ(U::ApplineageDescriptionOfUIElement(field), "Editor");
    EXPECT_EQ(U::AppWindowlineageDescriptionOfUIElement(field), "Editor");
    EXPECT_EQ(U::appLineageOfUIElement(field), (QStringList{"Editor", "Notes", "AXTextField"}));
    EXPECT_EQ(U::focusValueOfUIElement(window), "");
    EXPECT_EQ(U::descriptionOfAXDescriptionOfUIElement(field), "No Description");
}

TEST_F(UIElementUtilitiesTest, WindowLineageStopsAtTheOnScreenKeyboard) {
    auto keyboard = FakeElement::make("AXWindow", "Keyboard");
    keyboard->parentElement = FakeElement::make("AXApplication", "Corvane Accessibility");
    auto key = FakeElement::make("AXButton", "Keyboard");
    key->parentElement = keyboard;
    EXPECT_EQ(U::AppWindowlineageDescriptionOfUIElement(key), "Keyboard");
    EXPECT_EQ(U::appWindowLineageOfUIElement(key), QStringList{"Keyboard"});
    EXPECT_EQ(U::ApplineageDescriptionOfUIElement(key), "Corvane Accessibility");
}

TEST_F(UIElementUtilitiesTest, WalkingUpACyclicOrEndlessTreeEnds) {
    app->parentElement = field;  // a broken application reports a cycle
    EXPECT_EQ(U::appLineageOfUIElement(field).size(), 3);
    auto deep = FakeElement::make("AXGroup");
    for (int i = 0; i < 1000; ++i) {
        auto child = FakeElement::make("AXGroup");
        child->parentElement = deep;
        deep = child;
    }
    EXPECT_EQ(U::appLineageOfUIElement(deep).size(), U::maximumLineageDepth);
}

TEST_F(UIElementUtilitiesTest, ValueFormats) {
    struct Case {
        AXValue value;
        const char* plain;
        const char* verbose;
    };
    const Case cases[] = {
        {QPointF(1.5, 2), "x=1.5 y=2", "<AXPointValue x=1.5 y=2>"},
        {QSizeF(3, 4), "w=3 h=4", "<AXSizeValue w=3 h=4>"},
        {QRectF(1, 2, 3, 4), "x=1 y=2 w=3 h=4", "<AXRectValue  x=1 y=2 w=3 h=4>"},
        {platform::TextRange{5, 2}, "pos=5 len=2", "<AXRangeValue pos=5 len=2>"},
        {QString("text"), "AXValue???", "AXValue???"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U::stringDescriptionOfAXValue(c.value, false), c.plain);
        EXPECT_EQ(U::stringDescriptionOfAXValue(c.value, true), c.verbose);
    }
}

TEST_F(UIElementUtilitiesTest, SelectionIsSetFromTextAndOnTheFocusedElement) {
    U::setStringValue("pos=7 len=4", platform::attribute::selectedTextRange, field);
    U::selectWordForRange(1, 2);
    fake.accessibility.focused = field;
    U::selectWordForRange(0, 3);
    EXPECT_EQ(field->selectionsSet, (std::vector<platform::TextRange>{{7, 4}, {0, 3}}));
    EXPECT_TRUE(U::canSetAttribute(platform::attribute::selectedTextRange, field));
    EXPECT_FALSE(U::canSetAttribute(platform::attribute::value, field));
}

TEST_F(UIElementUtilitiesTest, FocusedTextAndSelection) {
    EXPECT_FALSE(Focused::focusedElement());
    EXPECT_FALSE(Focused::focusedValue());
    EXPECT_FALSE(Focused::selectedTextRange());
    fake.accessibility.focused = field;
    EXPECT_EQ(Focused::focusedValue(), "secret draft");
    field->selectedTextValue = "";
    EXPECT_FALSE(Focused::selectedText());
    field->selectedTextValue = "draft";
    EXPECT_EQ(Focused::selectedText(), "draft");
    EXPECT_EQ(Focused::selectedTextRange(), (platform::TextRange{3, 0}));
    EXPECT_FALSE(Focused::valueAttribute(platform::attribute::value, field));
    EXPECT_EQ(Focused::elementAttribute(platform::attribute::parent, field), window);
}

TEST_F(UIElementUtilitiesTest, LoggingTheFocusedElementNeverShowsItsText) {
    fake.accessibility.focused = field;
    testing::internal::CaptureStderr();
    U::hello();
    const auto logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(logged.find("secret"), std::string::npos);
    EXPECT_NE(logged.find("12"), std::string::npos);
}

TEST_F(UIElementUtilitiesTest, PasteIsCommandV) {
    U::DCPostCommandAndKey();
    ASSERT_EQ(fake.eventPoster.keyEvents.size(), 2u);
    EXPECT_TRUE(fake.eventPoster.keyEvents[0].down);
    EXPECT_EQ(fake.eventPoster.keyEvents[0].keyCode, 9);
    EXPECT_EQ(fake.eventPoster.keyEvents[0].flags, platform::CommandFlag);
    EXPECT_FALSE(fake.eventPoster.keyEvents[1].down);
}

TEST_F(UIElementUtilitiesTest, LoginItemsGoThroughTheDesktopsAutostart) {
    EXPECT_FALSE(U::isInLoginItemsOfUiElement());
    U::addToLoginItemsOfUiElement();
    EXPECT_TRUE(U::isInLoginItemsOfUiElement());
    U::deleteFromLoginItems();
    EXPECT_FALSE(U::isInLoginItemsOfUiElement());
}

}  // namespace
