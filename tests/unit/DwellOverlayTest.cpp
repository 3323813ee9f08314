#include <QApplication>

#include <gtest/gtest.h>

#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/DwellTimers.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/hands-free/blackWC.h"
#include "model/StandardMouseModel.h"
#include "platform/bundle/Bundle.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

constexpr QPointF resting{700, 500};

// The dwell overlay as its openers show it, with the pointer resting away from the origin.
class DwellOverlayTest : public fakes::PlatformTest {
  protected:
    DwellOverlayTest() {
        options().dwellClick = 1.0;
        options().positionPixel = 10;
        options().allowRepeatClick = 0;
        fake.eventPoster.pointer = resting;
    }
    ~DwellOverlayTest() override {
        AutoClickWC::closeAutoClickWindows();
        settle();
    }
    static ClickOptionModel& options() { return *sharedCommonFunctions().clickOptionModel; }
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    blackWC* open(int allowMouseClick) {
        options().allowMouseClick = allowMouseClick;
        overlay = mainStoryboard().instantiate<blackWC>("blackWC");
        if (overlay) overlay->showWindow();
        return overlay;
    }
    AutoClickVC& engine() { return *overlay->autoClickWC->contentViewController(); }
    // Real clicks pass when the overlay's catcher lets them; the window itself never takes one.
    bool passes() const { return !overlay->catchesClicks(); }

    QPointer<blackWC> overlay;
};

TEST_F(DwellOverlayTest, OverlayCatchesOverTheMainScreenAndOpensTheBarAboveIt) {
    ASSERT_TRUE(open(1));
    QWidget* window = overlay->window();
    EXPECT_EQ(window->windowTitle(), "blackVc");
    EXPECT_EQ(platform::windowLevel(window), 500);
    EXPECT_EQ(window->geometry(), QRect(0, 899, 1, 1)) << "one point, under the bar";
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(platform::ignoresMouseEvents(window));
    const auto catcher = fake.clickCatchers.of(window);
    ASSERT_TRUE(catcher);
    EXPECT_EQ(catcher->geometry, QRect(0, 0, 1440, 900)) << "the catcher covers the overlay";

    AutoClickWC* bar = overlay->autoClickWC;
    ASSERT_TRUE(bar);
    EXPECT_EQ(sharedAutoClickWC(), bar);
    EXPECT_TRUE(bar->window()->isVisible());
    EXPECT_EQ(platform::windowLevel(bar->window()), 1501);
    EXPECT_TRUE(AutoClickWC::windowTitles().contains(bar->window()->windowTitle()));
    const QRect frame = bar->window()->geometry();
    EXPECT_EQ(frame.left(), 0);
    EXPECT_EQ(frame.bottom() + 1, 900) << "bottom-left corner of the main screen";
}

// Without a compositor a transparent window shows black: the overlay is only a point hidden
// under the bar, and its catcher holds the clicks back.
TEST_F(DwellOverlayTest, WithoutACompositorTheOverlayShowsNothing) {
    ASSERT_TRUE(open(0));
    EXPECT_TRUE(overlay->autoClickWC->window()->geometry().contains(overlay->window()->geometry()));
    EXPECT_TRUE(overlay->catchesClicks());
}

TEST_F(DwellOverlayTest, TheCatcherGoesWithTheOverlay) {
    ASSERT_TRUE(open(0));
    const auto catcher = fake.clickCatchers.of(overlay->window());
    ASSERT_TRUE(catcher);
    AutoClickWC::closeAutoClickWindows();
    settle();
    EXPECT_FALSE(catcher->alive);
}

TEST_F(DwellOverlayTest, AllowedRealClicksPassWhateverTheEngineAsks) {
    ASSERT_TRUE(open(1));
    EXPECT_EQ(overlay->autoClickOnOFF, 1);
    EXPECT_TRUE(passes());
    overlay->autoClickWC->completionHandler(false);
    EXPECT_TRUE(passes());
}

struct PassCase {
    const char* name;
    std::function<void(AutoClickVC&)> act;
};

// With real clicks caught, only the engine's own events pass: the overlay lets them through as
// they are posted and catches again at once, whatever the click type, and while paused; only the
// click's own point stays open, for a second, for a window manager that hands it on late.
TEST_F(DwellOverlayTest, CaughtClicksStayCaughtAroundTheEnginesClicks) {
    // A type is chosen away from the last check's place, so that its click comes a dwell later.
    const auto choose = [this](QPointer<QAbstractButton> AutoClickVC::*button) {
        return [this, button](AutoClickVC& vc) {
            fake.eventPoster.pointer = resting + QPointF(100, 0);
            (vc.*button)->click();
        };
    };
    const PassCase cases[] = {
        {"left click", [](AutoClickVC&) {}},
        {"right click", choose(&AutoClickVC::rightBtn)},
        {"double click", choose(&AutoClickVC::doubleBtn)},
        {"drag", choose(&AutoClickVC::dragBtn)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.eventPoster.pointer = resting;
        ASSERT_TRUE(open(0));
        const auto catcher = fake.clickCatchers.of(overlay->window());
        ASSERT_TRUE(catcher);
        std::vector<bool> passedWhilePosting;
        std::vector<std::optional<QPointF>> openings;
        std::optional<platform::TimePoint> caughtAt;
        const auto engines = overlay->autoClickWC->completionHandler;
        overlay->autoClickWC->completionHandler = [&, engines](bool flag) {
            engines(flag);
            passedWhilePosting.push_back(passes());
            openings.push_back(catcher->opening);
            if (!flag) caughtAt = fake.scheduler.now();
        };
        EXPECT_FALSE(passes());
        c.act(engine());
        // Within the dwell, stopping at the click.
        for (int step = 0; step < 100 && !caughtAt; ++step) fake.scheduler.advanceSeconds(0.01);
        ASSERT_FALSE(fake.eventPoster.mouseEvents.empty());
        EXPECT_EQ(passedWhilePosting, (std::vector<bool>{true, false}));
        EXPECT_FALSE(passes()) << "caught again once the click is posted";
        const QPointF clicked = fake.eventPoster.mouseEvents.front().point;
        EXPECT_EQ(openings, (std::vector<std::optional<QPointF>>{std::nullopt, clicked}));
        ASSERT_TRUE(caughtAt);
        const auto advanceTo = [&](double seconds) {
            fake.scheduler.advance(*caughtAt + platform::seconds(seconds) - fake.scheduler.now());
        };
        advanceTo(0.99);
        EXPECT_EQ(catcher->opening, clicked);
        advanceTo(1.0);
        EXPECT_EQ(catcher->opening, std::nullopt) << "closed a second after";
        fake.scheduler.advanceSeconds(3);
        EXPECT_FALSE(passes());
        AutoClickWC::closeAutoClickWindows();
        settle();
        fake.eventPoster.mouseEvents.clear();
    }
}

TEST_F(DwellOverlayTest, PauseAndResumeLeaveCaughtClicksCaught) {
    ASSERT_TRUE(open(0));
    engine().playBtn->click();
    EXPECT_FALSE(passes());
    engine().playBtn->click();
    EXPECT_FALSE(passes());
}

// A scanning mode's window takes every click: while it runs the overlay stays, catching none,
// whatever its clicker asks, and catches again once the mode is over.
TEST_F(DwellOverlayTest, CaughtClicksPassWhileAScanningModeRunsAndAreCaughtAfter) {
    options().allowMouseClick = 0;
    platform::currentRecord<StandardMouseModel>(fake.settingsStore)->autoClick = 1;
    auto& mouse = sharedStanderdMouse();
    mouse.applyAutoClickSetting();
    overlay = mouse.blackWC;
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(passes());
    mouse.keepDwellUnderScanningMode();
    EXPECT_EQ(mouse.blackWC, overlay) << "the same overlay stays";
    EXPECT_TRUE(passes());
    overlay->setClickThrough(false);
    EXPECT_TRUE(passes());
    mouse.applyAutoClickSetting();  // the mode's stop
    EXPECT_FALSE(passes());
    discardSharedStanderdMouse();
}

TEST_F(DwellOverlayTest, TheSettingSwitchesAtOnceAlsoWhilePaused) {
    ASSERT_TRUE(open(0));
    platform::notifications().post("allowMouseClickOn");
    EXPECT_EQ(overlay->autoClickOnOFF, 1);
    EXPECT_TRUE(passes());
    overlay->setClickThrough(false);
    EXPECT_TRUE(passes()) << "allowed clicks ignore the engine";

    engine().playBtn->click();
    platform::notifications().post("allowMouseClickOff");
    EXPECT_EQ(overlay->autoClickOnOFF, 0);
    EXPECT_FALSE(passes());
    EXPECT_TRUE(overlay->window()->isVisible());
}

TEST_F(DwellOverlayTest, ClosingFindsBothWindowsAndOthersByTheirExactTitles) {
    ASSERT_TRUE(open(1));
    const QPointer<QWidget> overlayWindow = overlay->window();
    const QPointer<QWidget> barWindow = overlay->autoClickWC->window();
    std::vector<QPointer<QWidget>> listed;
    for (const char* title : {"Window", "שחור", "Clic automatique"}) {
        auto* other = new QWidget;
        other->setAttribute(Qt::WA_DeleteOnClose);
        other->setWindowTitle(title);
        other->show();
        listed.push_back(other);
    }
    auto* unlisted = new QWidget;
    unlisted->setWindowTitle("window");
    unlisted->show();

    AutoClickWC::closeAutoClickWindows();
    settle();
    EXPECT_FALSE(overlayWindow);
    EXPECT_FALSE(barWindow);
    EXPECT_FALSE(sharedAutoClickWC());
    for (const auto& w : listed) EXPECT_FALSE(w);
    EXPECT_TRUE(unlisted->isVisible()) << "letter case differs";
    delete unlisted;

    // The timers stopped with them: nothing more is clicked.
    fake.scheduler.advanceSeconds(5);
    EXPECT_TRUE(fake.eventPoster.mouseEvents.empty());
    EXPECT_FALSE(dwellTimers().dwellClickRunning());
}

TEST_F(DwellOverlayTest, ANewOverlayOpensANewBarAndTheSharedBarMovesToIt) {
    ASSERT_TRUE(open(1));
    QPointer<AutoClickWC> first = overlay->autoClickWC;
    ASSERT_TRUE(open(1));
    EXPECT_NE(overlay->autoClickWC, first);
    EXPECT_EQ(sharedAutoClickWC(), overlay->autoClickWC);
    EXPECT_TRUE(first && first->window()->isVisible()) << "the earlier bar stays open";
}

// The bar's title in every interface language is one by which it is closed.
TEST_F(DwellOverlayTest, BarTitleOfEveryLanguageIsAClosingTitle) {
    auto& bundle = platform::Bundle::main();
    const QStringList languages{"Base", "da", "en", "es", "fr", "he", "it", "pt"};
    for (const QString& language : languages) {
        const QString title = bundle.localizedString("Auto Click", {}, {}, language);
        EXPECT_TRUE(AutoClickWC::windowTitles().mid(0, 6).contains(title))
            << language.toStdString() << ": " << title.toStdString();
    }
}

}  // namespace
