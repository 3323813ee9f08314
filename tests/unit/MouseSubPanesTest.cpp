#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/VoiceCommandEnum.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/hands-free/blackWC.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/RadarMouseView.h"
#include "Screens/settings/ShowGridView.h"
#include "Screens/settings/XYMouseView.h"
#include "model/MouseModelXY.h"
#include "model/RadarMouseModel.h"
#include "model/StandardMouseModel.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using PaneMaker = std::function<SettingsPane*()>;

struct Pane {
    const char* entity;
    PaneMaker make;
};

const std::map<std::string, Pane> panes{
    {"standard", {StandardMouseModel::entityName, [] { return new ShowGridView; }}},
    {"xy", {MouseModelXY::entityName, [] { return new XYMouseView; }}},
    {"radar", {RadarMouseModel::entityName, [] { return new RadarMouseView; }}},
};

// The mouse sub-panes on the in-memory store, with the overlay notifications they post.
class MouseSubPanesTest : public fakes::PlatformTest {
  protected:
    MouseSubPanesTest() {
        for (const char* name : {"NotificationIdentifier", "xybarNotificationIdentifier"})
            observers.push_back(fake.notifications.addObserver(
                name, [this, name](const platform::Notification&) { posted.push_back(name); }));
    }
    ~MouseSubPanesTest() override {
        pane.reset();
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
    }
    // A record of the pane's entity holding `values`, then the pane shown on it.
    std::shared_ptr<platform::Record> show(const std::string& name,
                                           const std::map<std::string, QVariant>& values = {}) {
        const auto& p = panes.at(name);
        pane.reset();
        fake.settingsStore.deleteAll(p.entity);
        auto record = fake.settingsStore.create(p.entity);
        for (const auto& [attribute, value] : values) record->setValue(attribute, value);
        pane.reset(p.make());
        pane->resize(600, 700);
        pane->show();
        if (pane->btnShowMore && !pane->btnShowMore->isChecked()) pane->btnShowMore->click();
        posted.clear();
        return record;
    }
    template <typename Kind>
    Kind* control(int tag) {
        auto* found = findControl<Kind>(pane.get(), tag);
        EXPECT_NE(found, nullptr) << "tag " << tag;
        return found;
    }
    static int windows(const char* key) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(platform::windowsTitled(localizedString(key)).size());
    }

    std::unique_ptr<SettingsPane> pane;
    std::vector<std::string> posted;
    std::vector<platform::ObserverToken> observers;
};

struct CounterCase {
    const char* pane;
    int tag;
    const char* attribute;
    double start;
    int presses;
    double expected;
    const char* text;
    bool downShown, upShown;
};

TEST_F(MouseSubPanesTest, CountersStepWithinTheirBoundsAndStoreEveryPress) {
    const CounterCase cases[] = {
        {"standard", 201, "gridWidth", 4, 1, 5, "5", true, false},
        {"standard", 200, "gridWidth", 2, 3, 1, "1", false, true},
        {"standard", 203, "xyBarWidth", 9, 2, 10, "10", true, false},
        {"standard", 202, "xyBarWidth", 3, 1, 2, "2", false, true},
        {"standard", 204, "xyRadius", 1, 1, 0, "0", false, true},
        {"standard", 205, "xyRadius", 19, 1, 20, "20", true, false},
        {"standard", 205, "xyRadius", 20, 0, 20, "20", true, false},
        {"standard", 204, "xyRadius", 0, 0, 0, "0", false, true},
        {"xy", 301, "vertical", 5, 2, 6, "6", true, false},
        {"xy", 302, "horizontal", 2, 2, 1, "1", false, true},
        {"xy", 305, "pause", 2.5, 1, 3, "3.0", true, false},
        {"xy", 304, "pause", 1, 1, 0.5, "0.5", false, true},
        {"xy", 307, "barWidth", 10, 1, 10, "10", true, false},
        {"xy", 308, "radius", 1, 1, 0, "0", false, true},
        {"xy", 309, "radius", 20, 0, 20, "20", true, false},
        {"radar", 300, "angularCount", 2, 1, 1, "1", false, true},
        {"radar", 301, "angularCount", 9, 1, 9, "9", true, false},
        {"radar", 303, "axialCount", 9, 0, 9, "9", true, false},
        {"radar", 302, "axialCount", 1, 0, 1, "1", false, true},
        {"radar", 305, "pauseClickCount", 1.5, 3, 3, "3.0", true, false},
        {"radar", 304, "pauseClickCount", 0.5, 1, 0.5, "0.5", false, true},
        {"radar", 306, "widthCount", 2, 0, 2, "2", false, true},
        {"radar", 309, "sightViewCount", 20, 0, 20, "20", true, false},
        {"radar", 308, "sightViewCount", 3, 1, 2, "2", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pane) + " tag " + std::to_string(c.tag) + " from " +
                     std::to_string(c.start));
        auto record = show(c.pane, {{c.attribute, c.start}});
        const int saves = fake.settingsStore.saveCount;
        for (int i = 0; i < c.presses; ++i) pane->UpDownAction(c.tag);
        const int down = c.tag & ~1;
        EXPECT_EQ(control<QLabel>(down)->text(), c.text);
        EXPECT_EQ(control<PaneButton>(down)->isVisible(), c.downShown);
        EXPECT_EQ(control<PaneButton>(down + 1)->isVisible(), c.upShown);
        EXPECT_DOUBLE_EQ(record->value(c.attribute).toDouble(), c.expected);
        EXPECT_EQ(fake.settingsStore.saveCount - saves, c.presses);
    }
}

struct NotificationCase {
    const char* name;
    bool grid, crossBars;
    std::vector<std::string> expected;
};

TEST_F(MouseSubPanesTest, EveryChangeTellsTheTickedOverlays) {
    handsFreeModeOn = true;  // the boxes only store: no overlay opens
    const NotificationCase cases[] = {
        {"both ticked", true, true, {"NotificationIdentifier", "xybarNotificationIdentifier"}},
        {"grid only", true, false, {"NotificationIdentifier"}},
        {"cross bars only", false, true, {"xybarNotificationIdentifier"}},
        {"neither", false, false, {}},
    };
    // Each change of the standard pane; the tags: a counter step, a step at a bound, a tag of
    // no counter, a picked colour, a combo choice.
    const std::vector<std::pair<const char*, std::function<void(SettingsPane&)>>> changes{
        {"grid width step", [](SettingsPane& p) { p.UpDownAction(201); }},
        {"radius at its bound", [](SettingsPane& p) { p.UpDownAction(204); }},
        {"no counter", [](SettingsPane& p) { p.UpDownAction(999); }},
        {"picked colour",
         [](SettingsPane&) {
             colorPickerKind = 1;
             colorPickerDropIndex = 1;
             postColorSelection("red", 5);
         }},
        {"combo choice", [](SettingsPane& p) { p.btnDrowpDownColorClicked(0); }},
    };
    for (const auto& c : cases) {
        for (const auto& [change, act] : changes) {
            SCOPED_TRACE(std::string(c.name) + ", " + change);
            show("standard",
                 {{"gridVisible", int(c.grid)}, {"xyBar", int(c.crossBars)}, {"xyRadius", 0}});
            act(*pane);
            EXPECT_EQ(posted, c.expected);
        }
    }
    // Ticking a box is no change an overlay redraws for.
    show("standard");
    control<QCheckBox>(ShowGridView::GridBox)->click();
    EXPECT_TRUE(posted.empty());
}

TEST_F(MouseSubPanesTest, StandardColoursGoByTheirDropIndex) {
    auto record = show("standard");
    colorPickerKind = 1;
    colorPickerDropIndex = 0;
    postColorSelection("blue", 6);
    EXPECT_EQ(record->value("gridColorSelectedIndex").toInt(), 6);
    EXPECT_EQ(control<QComboBox>(ShowGridView::GridColor)->currentIndex(), 6);
    colorPickerDropIndex = 1;
    postColorSelection("green", 12);
    EXPECT_EQ(record->value("xyBarColorSelectedIndex").toInt(), 12);
    EXPECT_EQ(record->value("xyBarColor").toString(), "green");
    EXPECT_EQ(record->value("gridColorSelectedIndex").toInt(), 6);
}

TEST_F(MouseSubPanesTest, StandardBoxesOpenAndCloseTheirOverlaysOutsideOtherModes) {
    auto record = show("standard");
    control<QCheckBox>(ShowGridView::GridBox)->click();
    EXPECT_EQ(record->value("gridVisible").toInt(), 1);
    EXPECT_EQ(windows("GridWindow"), 1);
    control<QCheckBox>(ShowGridView::XYBarBox)->click();
    EXPECT_EQ(windows("GridWindow"), 1);
    EXPECT_EQ(windows("XYBarWindow"), 1);
    control<QCheckBox>(ShowGridView::GridBox)->click();
    EXPECT_EQ(record->value("gridVisible").toInt(), 0);
    EXPECT_EQ(windows("GridWindow"), 0);
    EXPECT_EQ(windows("XYBarWindow"), 1);
    control<QCheckBox>(ShowGridView::XYBarBox)->click();
    EXPECT_EQ(windows("XYBarWindow"), 0);

    // While hands-free mode runs, ticking only stores.
    handsFreeModeOn = true;
    control<QCheckBox>(ShowGridView::GridBox)->click();
    EXPECT_EQ(record->value("gridVisible").toInt(), 1);
    EXPECT_EQ(windows("GridWindow"), 0);
}

TEST_F(MouseSubPanesTest, TheDwellBoxOpensTheOverlayOnlyWithoutAPointerMode) {
    auto record = show("standard");
    radarModeOn = true;
    control<QCheckBox>(ShowGridView::AutoClickBox)->click();
    EXPECT_EQ(record->value("autoClick").toInt(), 1);
    EXPECT_FALSE(sharedStanderdMouse().blackWC);
    control<QCheckBox>(ShowGridView::AutoClickBox)->click();
    radarModeOn = false;
    control<QCheckBox>(ShowGridView::AutoClickBox)->click();
    ASSERT_TRUE(sharedStanderdMouse().blackWC);
    EXPECT_EQ(windows("blackVc"), 1);
    control<QCheckBox>(ShowGridView::AutoClickBox)->click();
    EXPECT_EQ(record->value("autoClick").toInt(), 0);
    EXPECT_EQ(windows("blackVc"), 0);
}

TEST_F(MouseSubPanesTest, TheScanningPanesPrintNothingButTheRadarsCounters) {
    const struct {
        const char* pane;
        int tag;
        std::string printed;
    } cases[] = {{"xy", 301, ""},
                 {"radar", 301, "angularCount== 4\n"},
                 {"radar", 305, "clickCount== 2.0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        show(c.pane, {{"vertical", 3}, {"angularCount", 3}, {"pauseClickCount", 1.5}});
        testing::internal::CaptureStdout();
        pane->UpDownAction(c.tag);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_TRUE(posted.empty());
    }
}

TEST_F(MouseSubPanesTest, APivotChosenWhileTheRadarRunsRestartsIt) {
    std::vector<VoiceCommandEnum> switched;
    auto& hub = sharedCommonFunctions();
    const auto before = hub.completionHandler;
    hub.completionHandler = [&](bool on, VoiceCommandEnum command, bool pointerGroup) {
        EXPECT_TRUE(on);
        EXPECT_TRUE(pointerGroup);
        switched.push_back(command);
    };
    auto record = show("radar", {{"radarPositionTag", 0}});
    auto* radar = static_cast<RadarMouseView*>(pane.get());
    // A stored pivot of neither button shows as the corner.
    EXPECT_EQ(radar->btnUpper->layer.background, themeBlueColor());
    EXPECT_EQ(radar->btnWindow->layer.background, selectedBackgroundColor());

    radar->radarBtnAction(RadarMouseView::CentrePivot);
    EXPECT_EQ(record->value("radarPositionTag").toInt(), 101);
    EXPECT_TRUE(switched.empty()) << "a radar that is off is not started";
    EXPECT_EQ(radar->btnWindow->layer.background, themeBlueColor());
    EXPECT_EQ(buttonTitleColor(radar->btnWindow), QColor(Qt::white));
    EXPECT_EQ(radar->btnUpper->layer.background, selectedBackgroundColor());
    EXPECT_EQ(buttonTitleColor(radar->btnUpper), QColor(Qt::black));

    radarModeOn = true;
    const int saves = fake.settingsStore.saveCount;
    radar->radarBtnAction(RadarMouseView::TopLeftPivot);
    EXPECT_EQ(record->value("radarPositionTag").toInt(), 100);
    EXPECT_EQ(fake.settingsStore.saveCount, saves + 1);
    EXPECT_EQ(switched, (std::vector<VoiceCommandEnum>{VoiceCommandEnum::STOPMODE,
                                                       VoiceCommandEnum::RADARMODE}));
    // Without the mode switch installed there is nothing to restart through.
    hub.completionHandler = nullptr;
    radar->radarBtnAction(RadarMouseView::CentrePivot);
    EXPECT_EQ(record->value("radarPositionTag").toInt(), 101);
    hub.completionHandler = before;
}

}  // namespace
