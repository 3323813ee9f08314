#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOption>

#include <gtest/gtest.h>

#include "Screens/CommonFunctions.h"
#include "Screens/Icons.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/keyboard/KeyButton.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "platform/images/IconCache.h"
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

// The palette keys under which the style caches the key bevels it draws.
class BevelPaletteRecorder : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButtonBevel) keys.insert(option->palette.cacheKey());
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    mutable QSet<qint64> keys;
};

// Each keyboard window sets its palettes anew, and each new palette has a new cache key: keys
// painted under them would add copies of the same bevels to the pixmap cache at every open.
TEST_F(ModeCycleTest, AKeyboardOpenedAgainPaintsItsKeysUnderTheSamePalettes) {
    BevelPaletteRecorder recorder;
    auto openPaintAndClose = [&] {
        sharedCommonFunctions().showKeyboard();
        ASSERT_TRUE(keyboardWindowController);
        const auto keys = keyboardWindowController->window()->findChildren<KeyButton*>();
        ASSERT_FALSE(keys.isEmpty());
        for (auto* key : keys) {
            key->setStyle(&recorder);
            // Laid out only once shown.
            key->resize(40, 40);
            QImage image(key->size(), QImage::Format_ARGB32_Premultiplied);
            key->render(&image);
        }
        sharedCommonFunctions().hideKeyboard();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    openPaintAndClose();
    const qsizetype firstOpen = recorder.keys.size();
    ASSERT_GT(firstOpen, 0);
    for (int i = 0; i < 5; ++i) openPaintAndClose();
    EXPECT_EQ(recorder.keys.size(), firstOpen);
}

}  // namespace
