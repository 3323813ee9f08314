#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

enum class Rules { HandsFree, Standard, None };

struct RulingCase {
    const char* name;
    bool handsFree, xy, radar;
    bool handsFreeRecord, standardRecord;
    Rules rules;
};

const RulingCase rulingCases[] = {
    {"standard mouse", false, false, false, true, true, Rules::Standard},
    {"hands-free", true, false, false, true, true, Rules::HandsFree},
    {"hands-free beats a scanning flag", true, true, false, true, true, Rules::HandsFree},
    {"XY mode", false, true, false, true, true, Rules::None},
    {"radar mode", false, false, true, true, true, Rules::None},
    {"hands-free without its record", true, false, false, false, true, Rules::None},
    {"standard mouse without its record", false, false, false, true, false, Rules::None},
};

// The manager's routines on the ruling record, with the windows they open.
class StanderdMouseTest : public fakes::PlatformTest {
  protected:
    ~StanderdMouseTest() override {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
    }
    void setUp(const RulingCase& c) {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.settingsStore.deleteAll(HandsFreeModel::entityName);
        fake.settingsStore.deleteAll(StandardMouseModel::entityName);
        handsFree =
            c.handsFreeRecord ? platform::create<HandsFreeModel>(fake.settingsStore) : nullptr;
        standard =
            c.standardRecord ? platform::create<StandardMouseModel>(fake.settingsStore) : nullptr;
        handsFreeModeOn = c.handsFree;
        xyModeOn = c.xy;
        radarModeOn = c.radar;
    }
    static int count(const char* key) {
        return int(platform::windowsTitled(localizedString(key)).size());
    }
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A window of the program's with this title, as the settings or radar window would be.
    QWidget* openWindow(const QString& title) {
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(title);
        window->show();
        plainWindows.push_back(window);
        return window;
    }
    int plainWindowsOpen() const {
        return int(std::count_if(plainWindows.begin(), plainWindows.end(),
                                 [](const auto& w) { return bool(w); }));
    }

    std::shared_ptr<HandsFreeModel> handsFree;
    std::shared_ptr<StandardMouseModel> standard;
    std::vector<QPointer<QWidget>> plainWindows;
};

TEST_F(StanderdMouseTest, ShowingAnOverlaySetsItInTheRulingRecordOnly) {
    for (const auto& c : rulingCases) {
        SCOPED_TRACE(c.name);
        setUp(c);
        sharedStanderdMouse().showOverlay(false);
        sharedStanderdMouse().showOverlay(true);
        const bool opens = c.rules != Rules::None;
        EXPECT_EQ(count("GridWindow"), opens ? 1 : 0);
        EXPECT_EQ(count("XYBarWindow"), opens ? 1 : 0);
        if (handsFree) {
            EXPECT_EQ(handsFree->gridVisible == 1, c.rules == Rules::HandsFree);
            EXPECT_EQ(handsFree->xyBarVisible == 1, c.rules == Rules::HandsFree);
        }
        if (standard) {
            EXPECT_EQ(standard->gridVisible == 1, c.rules == Rules::Standard);
            EXPECT_EQ(standard->xyBar == 1, c.rules == Rules::Standard);
        }
    }
}

TEST_F(StanderdMouseTest, ClosingAnOverlayClearsItInTheRulingRecordOnly) {
    for (const auto& c : rulingCases) {
        SCOPED_TRACE(c.name);
        setUp(c);
        sharedStanderdMouse().showGridWindow();
        sharedStanderdMouse().showXYBarWindow();
        for (const auto& record : {std::static_pointer_cast<platform::Record>(handsFree),
                                   std::static_pointer_cast<platform::Record>(standard)})
            if (record) {
                record->setValue("gridVisible", 1);
                record->setValue("xyBarVisible", 1);
                record->setValue("xyBar", 1);
            }
        sharedStanderdMouse().closeGridWindow();
        sharedStanderdMouse().closeXYBarWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool closes = c.rules != Rules::None;
        EXPECT_EQ(count("GridWindow"), closes ? 0 : 1);
        EXPECT_EQ(count("XYBarWindow"), closes ? 0 : 1);
        if (handsFree) {
            EXPECT_EQ(handsFree->gridVisible == 0, c.rules == Rules::HandsFree);
            EXPECT_EQ(handsFree->xyBarVisible == 0, c.rules == Rules::HandsFree);
        }
        if (standard) {
            EXPECT_EQ(standard->gridVisible == 0, c.rules == Rules::Standard);
            EXPECT_EQ(standard->xyBar == 0, c.rules == Rules::Standard);
        }
    }
}

struct Outcome {
    int overlays = 0;  // dwell overlays
    int grids = 0;
    int crossBars = 0;
    int plainWindows = 0;  // of those the case opened itself, still open
    std::vector<std::string> posted;
};

struct RoutineCase {
    const char* name;
    std::function<void()> arrange;
    std::function<void(StanderdMouse&)> act;
    Outcome outcome;
    std::function<void()> alsoHolds = [] {};
};

TEST_F(StanderdMouseTest, RoutinesOpenCloseAndTell) {
    std::vector<std::string> posted;
    auto& center = fake.notifications;
    const auto record = [&](const char* name) {
        return center.addObserver(name, [&posted, name](const auto&) { posted.push_back(name); });
    };
    const auto settingCloser = record("SettingCloser");
    const auto radarCloser = record("radarCloseNotificationIdentifier");
    const auto general = [this] {
        return platform::currentRecord<GeneralModel>(fake.settingsStore);
    };
    const auto labelledGrid = [this] {
        openWindow("Raster")->setAccessibleName("GRID");
        standard->gridVisible = 1;
    };

    const RoutineCase cases[] = {
        {"dwell setting applied twice opens one overlay",
         [this] { standard->autoClick = 1; },
         [](StanderdMouse& m) {
             m.applyAutoClickSetting();
             m.applyAutoClickSetting();
         },
         {.overlays = 1},
         [] { EXPECT_TRUE(sharedStanderdMouse().isShowing); }},
        {"dwell setting off with no overlay of its own closes nothing",
         [this] { openWindow("Window"); },
         [](StanderdMouse& m) { m.applyAutoClickSetting(); },
         {.plainWindows = 1}},
        {"dwell setting off closes the overlay it opened",
         [this] {
             standard->autoClick = 1;
             sharedStanderdMouse().applyAutoClickSetting();
             sharedStanderdMouse().isShowing = false;  // a mode started meanwhile
             standard->autoClick = 0;
         },
         [](StanderdMouse& m) { m.applyAutoClickSetting(); },
         {}},
        {"dwell setting without a record makes one",
         [this] { fake.settingsStore.deleteAll(StandardMouseModel::entityName); },
         [](StanderdMouse& m) { m.applyAutoClickSetting(); },
         {},
         [this] {
             const auto records = platform::fetchAll<StandardMouseModel>(fake.settingsStore);
             EXPECT_TRUE(records && records->size() == 1);
         }},
        {"standard overlays re-open the grid only",
         [this] {
             standard->gridVisible = 1;
             sharedStanderdMouse().showXYBarWindow();
         },
         [](StanderdMouse& m) { m.showStandardOverlays(); },
         {.grids = 1}},
        {"hands-free overlays re-open the cross bars only",
         [this] {
             handsFreeModeOn = true;
             handsFree->xyBarVisible = 1;
             sharedStanderdMouse().showGridWindow();
         },
         [](StanderdMouse& m) { m.showHandsFreeOverlays(); },
         {.crossBars = 1}},
        {"standard overlays while hands-free runs only close",
         [this] {
             handsFreeModeOn = true;
             standard->gridVisible = 1;
             standard->xyBar = 1;
             sharedStanderdMouse().showGridWindow();
         },
         [](StanderdMouse& m) { m.showStandardOverlays(); },
         {}},
        {"two settings windows closed, each told",
         [this] {
             openWindow("Setting");
             openWindow("Ajuste");
             settingsWindowOpen = true;
         },
         [](StanderdMouse& m) { m.closeSettingsWindow(); },
         {.posted = {"SettingCloser", "SettingCloser"}},
         [] { EXPECT_FALSE(settingsWindowOpen); }},
        {"settings title in other letter case stays",
         [this] { openWindow("setting"); },
         [](StanderdMouse& m) { m.closeSettingsWindow(); },
         {.plainWindows = 1}},
        {"radar window closed and told",
         [this] {
             openWindow(localizedString("RotatingView"));
             radarModeOn = true;
         },
         [](StanderdMouse& m) { m.closeRadarWindow(); },
         {.posted = {"radarCloseNotificationIdentifier"}},
         [] { EXPECT_FALSE(radarModeOn); }},
        {"grid found only by its label closes",
         labelledGrid,
         [](StanderdMouse& m) { m.closeGridWindow(); },
         {},
         [this] { EXPECT_EQ(standard->gridVisible, 0); }},
        {"grid found only by its label is no grid by title",
         labelledGrid,
         [](StanderdMouse& m) { m.closeGridAndXYBarWindows(); },
         {.plainWindows = 1}},
        {"toolbar colour of palette index 5 is red",
         [&] { general()->barcolorSelectedIndex = 5; },
         [](StanderdMouse&) {},
         {},
         [] { EXPECT_EQ(sharedStanderdMouse().selectedToolbarColor().rgb(), qRgb(255, 0, 0)); }},
        {"toolbar colour without a general record is a plain colour",
         [this] { fake.settingsStore.deleteAll(GeneralModel::entityName); },
         [](StanderdMouse&) {},
         {},
         [] { EXPECT_EQ(sharedStanderdMouse().selectedToolbarColor(), QColor()); }},
    };
    const RulingCase plainMouse = rulingCases[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoClickWC::closeAutoClickWindows();
        discardSharedStanderdMouse();
        setUp(plainMouse);
        general()->barcolorSelectedIndex = 0;
        plainWindows.clear();
        c.arrange();
        posted.clear();
        c.act(sharedStanderdMouse());
        settle();
        EXPECT_EQ(int(platform::windowsTitled("blackVc").size()), c.outcome.overlays);
        EXPECT_EQ(count("GridWindow"), c.outcome.grids);
        EXPECT_EQ(count("XYBarWindow"), c.outcome.crossBars);
        EXPECT_EQ(plainWindowsOpen(), c.outcome.plainWindows);
        EXPECT_EQ(posted, c.outcome.posted);
        c.alsoHolds();
        for (const auto& window : plainWindows)
            if (window) window->close();
        settle();
    }
}

}  // namespace
