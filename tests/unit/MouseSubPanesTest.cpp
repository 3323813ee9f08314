#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <linux/videodev2.h>
#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/VoiceCommandEnum.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/hands-free/blackWC.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/CickOptionsView.h"
#include "Screens/settings/HandFreeMouseView.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/RadarMouseView.h"
#include "Screens/settings/ShowGridView.h"
#include "Screens/settings/XYMouseView.h"
#include "model/HandsFreeModel.h"
#include "model/MouseModelXY.h"
#include "model/RadarMouseModel.h"
#include "model/StandardMouseModel.h"
#include "platform/video/VideoDevices.h"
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
    {"handsfree", {HandsFreeModel::entityName, [] { return new HandFreeMouseView; }}},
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

// Each colour list opens rows as high as the General pane's, and a pane taller than its window
// scrolls by a bar as wide as the panes' buttons are high: a pointer hits them as a button.
TEST_F(MouseSubPanesTest, ColourRowsAndTheScrollBarAreAsLargeAsThePanesButtons) {
    const std::pair<const char*, PaneMaker> makers[] = {
        {"standard", [] { return new ShowGridView; }},
        {"xy", [] { return new XYMouseView; }},
        {"radar", [] { return new RadarMouseView; }},
        {"handsfree", [] { return new HandFreeMouseView; }},
        {"click options", [] { return new CickOptionsView; }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        pane.reset(make());
        pane->resize(600, 250);
        pane->show();
        if (pane->btnShowMore && !pane->btnShowMore->isChecked()) pane->btnShowMore->click();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto combos = pane->findChildren<QComboBox*>();
        EXPECT_FALSE(combos.empty());
        for (auto* combo : combos) EXPECT_EQ(combo->view()->sizeHintForRow(0), 50);
        auto* bar = pane->scrollView->verticalScrollBar();
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->width(), 32);
        // The content gives the bar its room.
        EXPECT_EQ(bar->mapTo(pane->scrollView, QPoint(0, 0)).x(),
                  pane->scrollView->viewport()->geometry().right() + 1);
    }
}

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
        {"handsfree", 300, "horizontal", 20, 2, 10, "10", false, true},
        {"handsfree", 303, "vertical", 300, 1, 300, "300", true, false},
        {"handsfree", 307, "accepting", 29, 1, 30, "30", true, false},
        {"handsfree", 304, "starting", 2, 1, 1, "1", false, true},
        {"handsfree", 311, "gridWidthCount", 4, 1, 5, "5", true, false},
        {"handsfree", 313, "barWidthCount", 4, 1, 5, "5", true, false},
        {"handsfree", 314, "xySightViewCount", 1, 1, 0, "0", false, true},
        {"handsfree", 315, "xySightViewCount", 20, 0, 20, "20", true, false},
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
    const struct {
        const char* pane;
        int kind;
        const char* crossBarAttribute;
        int widthUp, radiusDown;
    } overlayPanes[] = {{"standard", 1, "xyBar", 201, 204},
                        {"handsfree", 2, "xyBarVisible", 311, 314}};
    for (const auto& p : overlayPanes) {
        // Each change: a counter step, a step at a bound, a tag of no counter, a picked colour,
        // a combo choice.
        const std::vector<std::pair<const char*, std::function<void()>>> changes{
            {"width step", [&] { pane->UpDownAction(p.widthUp); }},
            {"radius at its bound", [&] { pane->UpDownAction(p.radiusDown); }},
            {"no counter", [&] { pane->UpDownAction(999); }},
            {"picked colour",
             [&] {
                 colorPickerKind = p.kind;
                 colorPickerDropIndex = 1;
                 postColorSelection("red", 5);
             }},
            {"combo choice", [&] { pane->btnDrowpDownColorClicked(0); }},
        };
        for (const auto& c : cases) {
            for (const auto& [change, act] : changes) {
                SCOPED_TRACE(std::string(p.pane) + ", " + c.name + ", " + change);
                show(p.pane, {{"gridVisible", int(c.grid)},
                              {p.crossBarAttribute, int(c.crossBars)},
                              {"xyRadius", 0},
                              {"xySightViewCount", 0}});
                act();
                EXPECT_EQ(posted, c.expected);
            }
        }
        // Ticking a box is no change an overlay redraws for.
        show(p.pane);
        control<QCheckBox>(202)->click();
        EXPECT_TRUE(posted.empty());
    }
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

// Each mouse sub-pane owns a custom colour list that it never shows; a row chosen in it sets
// the cross-bar colour of the standard and hands-free panes and nothing in the scanning ones.
TEST_F(MouseSubPanesTest, TheCustomColourListSetsTheCrossBarColourWhereThePaneHasOne) {
    const struct {
        const char* pane;
        const char* indexAttribute;  // null: nothing set
    } cases[] = {{"standard", "xyBarColorSelectedIndex"},
                 {"handsfree", "xyColorSelectedIndex"},
                 {"xy", nullptr},
                 {"radar", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane);
        auto record = show(c.pane);
        ASSERT_TRUE(pane->customComboBox);
        EXPECT_FALSE(pane->customComboBox->isVisible());
        EXPECT_EQ(pane->customComboBox->delegate, nullptr);
        const auto before = record->value("barcolorSelectedIndex");
        pane->selectedItemWithString(colorListItems()[12], 12);
        if (c.indexAttribute) {
            EXPECT_EQ(record->value(c.indexAttribute).toInt(), 12);
        } else {
            EXPECT_EQ(record->value("barcolorSelectedIndex"), before);
        }
    }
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

TEST_F(MouseSubPanesTest, HandsFreeOverlayBoxesActOnlyWhileTheModeRuns) {
    auto record = show("handsfree");
    control<QCheckBox>(HandFreeMouseView::GridBox)->click();
    EXPECT_EQ(record->value("gridVisible").toInt(), 1);
    EXPECT_EQ(windows("GridWindow"), 0);
    control<QCheckBox>(HandFreeMouseView::GridBox)->click();

    handsFreeModeOn = true;
    control<QCheckBox>(HandFreeMouseView::GridBox)->click();
    control<QCheckBox>(HandFreeMouseView::XYBarBox)->click();
    EXPECT_EQ(windows("GridWindow"), 1);
    EXPECT_EQ(windows("XYBarWindow"), 1);
    control<QCheckBox>(HandFreeMouseView::XYBarBox)->click();
    EXPECT_EQ(record->value("xyBarVisible").toInt(), 0);
    EXPECT_EQ(windows("XYBarWindow"), 0);
    EXPECT_EQ(windows("GridWindow"), 1);
}

// A laptop camera with its metadata node, a USB camera, a driver without per-node
// capabilities, and an output-only node.
const std::vector<platform::VideoNode> deviceNodes{
    {3, "Old Camera", V4L2_CAP_VIDEO_CAPTURE, 0},
    {1, "Integrated Camera", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE,
     V4L2_CAP_META_CAPTURE},
    {0, "Integrated Camera", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE,
     V4L2_CAP_VIDEO_CAPTURE},
    {2, "USB Camera", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_CAPTURE, V4L2_CAP_VIDEO_CAPTURE},
    {4, "Loopback out", V4L2_CAP_DEVICE_CAPS | V4L2_CAP_VIDEO_OUTPUT, V4L2_CAP_VIDEO_OUTPUT},
};

TEST_F(MouseSubPanesTest, CamerasAreTheCaptureNodesInOneNumberingWithTheOpenedCamera) {
    fake.videoDevices.list = deviceNodes;
    const auto cameras = platform::cameras();
    ASSERT_EQ(cameras.size(), 3u);
    EXPECT_EQ(cameras[0].node, 0);
    EXPECT_EQ(cameras[1].node, 2);
    EXPECT_EQ(cameras[1].name, "USB Camera");
    EXPECT_EQ(cameras[2].node, 3);
    EXPECT_EQ(platform::cameraNode(1), 2);
    EXPECT_EQ(platform::cameraNode(3), std::nullopt);

    auto record = show("handsfree", {{"webCamTag", 0}});
    auto* view = static_cast<HandFreeMouseView*>(pane.get());
    const auto& buttons = view->cameraButtons;
    EXPECT_TRUE(buttons[0]->isVisible());
    EXPECT_EQ(buttons[0]->text(), "Integrated Camera");
    EXPECT_TRUE(buttons[0]->isChecked());
    EXPECT_TRUE(buttons[1]->isVisible());
    EXPECT_EQ(buttons[1]->text(), "USB Camera");
    EXPECT_FALSE(buttons[1]->isChecked());
    for (std::size_t i = 2; i < buttons.size(); ++i) EXPECT_FALSE(buttons[i]->isVisible()) << i;

    // The second camera is stored as its place in the list: the mode opens node 2.
    buttons[1]->click();
    EXPECT_EQ(record->value("webCamTag").toInt(), 1);
    EXPECT_TRUE(buttons[1]->isChecked());
    EXPECT_FALSE(buttons[0]->isChecked());
    EXPECT_EQ(platform::cameraNode(record->value("webCamTag").toInt()), 2);
    // The first is stored as 100, which the mode reads as its first camera.
    buttons[0]->click();
    EXPECT_EQ(record->value("webCamTag").toInt(), 100);
    EXPECT_TRUE(buttons[0]->isChecked());
    // A camera gone since the list was shown is not chosen.
    fake.videoDevices.list.resize(1);
    view->chooseCamera(1);
    EXPECT_EQ(record->value("webCamTag").toInt(), 100);
    EXPECT_FALSE(buttons[1]->isVisible());
}

TEST_F(MouseSubPanesTest, OneCameraIsChosenWhateverIsStoredAndNoneShowsNoButton) {
    show("handsfree", {{"webCamTag", 1}});
    auto* view = static_cast<HandFreeMouseView*>(pane.get());
    for (const auto& button : view->cameraButtons) EXPECT_FALSE(button->isVisible());
    fake.videoDevices.list = {deviceNodes[2]};
    show("handsfree", {{"webCamTag", 1}});
    view = static_cast<HandFreeMouseView*>(pane.get());
    EXPECT_TRUE(view->cameraButtons[0]->isVisible());
    EXPECT_TRUE(view->cameraButtons[0]->isChecked());
}

TEST_F(MouseSubPanesTest, GroupButtonsStoreTheirTagAndShowTheChosenOne) {
    auto record = show("handsfree", {{"webCamTag", 7}, {"trackingTag", 401}});
    auto* view = static_cast<HandFreeMouseView*>(pane.get());
    EXPECT_EQ(view->btnDefault->layer.background, selectedBackgroundColor());
    EXPECT_EQ(view->btnAutomatic->layer.background, themeBlueColor());
    view->btnDefault->click();
    EXPECT_EQ(record->value("webCamTag").toInt(), 100);
    EXPECT_EQ(view->btnDefault->layer.background, themeBlueColor());
    EXPECT_EQ(buttonTitleColor(view->btnDefault), QColor(Qt::white));
    EXPECT_EQ(view->btnWebCam->layer.background, selectedBackgroundColor());
    view->btnConfigure->click();
    EXPECT_EQ(record->value("trackingTag").toInt(), 402);
    EXPECT_EQ(view->btnAutomatic->layer.background, selectedBackgroundColor());
    EXPECT_EQ(view->btnConfigure->layer.background, themeBlueColor());
}

}  // namespace
