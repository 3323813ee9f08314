#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Screens/CommonFunctions.h"
#include "Screens/Icons.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/keyboard/KeyButton.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "platform/images/IconCache.h"
#include "platform/images/PaletteSharingStyle.h"
#include "platform/status/StatusItem.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using C = VoiceCommandEnum;

// A picture gets one icon object however often it is asked for: Qt caches the pixmaps it
// scales for each icon object, so new objects for old pictures would fill its cache.
TEST(IconCacheTest, OnePicturesIconIsOneObject) {
    const QImage on = iconNamed("toolBarXYModeActive");
    const QImage off = iconNamed("toolBarXYModeDeactive");
    ASSERT_FALSE(on.isNull());
    EXPECT_EQ(platform::iconForImage(on).cacheKey(), platform::iconForImage(on.copy()).cacheKey());
    EXPECT_NE(platform::iconForImage(on).cacheKey(), platform::iconForImage(off).cacheKey());
    EXPECT_TRUE(platform::iconForImage(QImage()).isNull());
}

// Starting and stopping the pointer modes again and again, as a user does all day, leaves
// nothing behind: no window, timer or observer more, and the buttons reuse their icons.
class ModeCycleTest : public fakes::PlatformTest {
  protected:
    ModeCycleTest() : toolbar(new ViewController) {
        for (auto** item : statusItems())
            *item = items.emplace_back(std::make_unique<platform::StatusItem>()).get();
    }
    ~ModeCycleTest() override {
        for (auto** item : statusItems()) *item = nullptr;
        delete toolbar;
    }
    static std::vector<platform::StatusItem**> statusItems() {
        return {&xyStatusItem,    &radarStatusItem,  &handFreeStatusItem,
                &voiceStatusItem, &speechStatusItem, &keyboardStatusItem};
    }
    void cycle(C mode) {
        sharedCommonFunctions().completionHandler(true, mode, true);
        fake.scheduler.advanceSeconds(0.5);
        icons << toolbar->xyModeBtn->icon().cacheKey() << toolbar->radaraModeBtn->icon().cacheKey();
        sharedCommonFunctions().completionHandler(true, C::STOPMODE, true);
        fake.scheduler.advanceSeconds(0.5);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    struct Counts {
        qsizetype widgets;
        std::size_t timers;
        std::size_t observers;
        bool operator==(const Counts&) const = default;
    };
    Counts counts() const {
        return {QApplication::allWidgets().size(), fake.scheduler.pendingCount(),
                fake.notifications.observerCount("KeyboardOnOff") +
                    fake.notifications.observerCount("resetCam")};
    }

    std::vector<std::unique_ptr<platform::StatusItem>> items;
    ViewController* toolbar;
    QSet<qint64> icons;
};

TEST_F(ModeCycleTest, StartingAndStoppingPointerModesLeavesNothingBehind) {
    cycle(C::XYMODE);
    cycle(C::RADARMODE);
    const Counts settled = counts();
    icons.clear();
    for (int i = 0; i < 50; ++i) {
        cycle(C::XYMODE);
        cycle(C::RADARMODE);
    }
    EXPECT_EQ(counts(), settled);
    // Each of the two buttons shows its picture in two tints: four icons in all.
    EXPECT_LE(icons.size(), 4);
}

// The palette keys under which the style caches what it draws.
class PaletteKeyRecorder : public QProxyStyle {
  public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        keys.insert(option->palette.cacheKey());
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        keys.insert(option->palette.cacheKey());
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QSet<qint64> keys;
};

// Each keyboard window sets its palettes anew, and a style sheet makes a new palette at every
// paint: drawn under those, what the style caches would never be found again and the pixmap
// cache would fill with copies. The application's style draws under one palette per colours.
class StyleCacheTest : public ModeCycleTest {
  protected:
    StyleCacheTest() : styleName(QApplication::style()->name()), recorder(new PaletteKeyRecorder) {
        QApplication::setStyle(new platform::PaletteSharingStyle(recorder));
    }
    ~StyleCacheTest() override { QApplication::setStyle(styleName); }
    static void paint(QWidget* widget) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        widget->render(&image);
    }

    QString styleName;
    PaletteKeyRecorder* recorder;
};

TEST_F(StyleCacheTest, AKeyboardOpenedAgainIsDrawnUnderTheSamePalettes) {
    auto openPaintAndClose = [&] {
        sharedCommonFunctions().showKeyboard();
        ASSERT_TRUE(keyboardWindowController);
        const auto keys = keyboardWindowController->window()->findChildren<KeyButton*>();
        ASSERT_FALSE(keys.isEmpty());
        for (auto* key : keys) {
            // Laid out only once shown.
            key->resize(40, 40);
            paint(key);
        }
        sharedCommonFunctions().hideKeyboard();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    openPaintAndClose();
    const qsizetype firstOpen = recorder->keys.size();
    ASSERT_GT(firstOpen, 0);
    for (int i = 0; i < 5; ++i) openPaintAndClose();
    EXPECT_EQ(recorder->keys.size(), firstOpen);
}

TEST_F(StyleCacheTest, AButtonUnderAStyleSheetIsRepaintedUnderTheSamePalettes) {
    QWidget toolbar;
    toolbar.setStyleSheet("background-color: #f0f0f0;");
    auto* button = new QToolButton(&toolbar);
    button->setCheckable(true);
    button->resize(50, 40);
    for (const bool checked : {true, false}) {
        button->setChecked(checked);
        paint(button);
    }
    const qsizetype bothStates = recorder->keys.size();
    ASSERT_GT(bothStates, 0);
    for (int i = 0; i < 10; ++i) {
        button->setChecked(i % 2 == 0);
        paint(button);
    }
    EXPECT_EQ(recorder->keys.size(), bothStates);
}

}  // namespace
