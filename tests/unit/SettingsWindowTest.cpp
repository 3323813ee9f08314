#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "Custom Views/Categories/ColorPicker.h"
#include "Custom Views/Categories/CustomComboBox.h"
#include "Screens/AlertBox.h"
#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "Screens/settings/KeyboardSettingVC.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/PopoverHost.h"
#include "Screens/settings/SettingWindowController.h"
#include "Screens/settings/mouseView.h"
#include "platform/status/Popover.h"
#include "tests/fakes/FakePlatform.h"

namespace {

struct RecordingHost : PopoverHost {
    void showToolbarPopover() override { ++toolbar; }
    void showColorPickerPopover(QObject*) override {}
    int toolbar = 0;
};

class SettingsWindowTest : public fakes::PlatformTest {
  protected:
    SettingsWindowTest() { popoverHost = &host; }
    ~SettingsWindowTest() override {
        popoverHost = nullptr;
        AlertBox::restoreDefaultSettings = nullptr;
        discardSharedCommonFunctions();
    }
    std::shared_ptr<GeneralModel> general() {
        return platform::currentRecord<GeneralModel>(fake.settingsStore);
    }
    std::shared_ptr<SettingsKeyboardModal> keyboard() {
        return platform::currentRecord<SettingsKeyboardModal>(fake.settingsStore);
    }
    static QWidget* paneIn(const KeyboardSettingVC& vc) {
        for (auto* child : vc.keyboardSettingView->children())
            if (auto* widget = qobject_cast<QWidget*>(child);
                widget && widget != vc.keyBoardV && widget->isVisibleTo(vc.keyboardSettingView))
                return widget;
        return nullptr;
    }
    RecordingHost host;
};

TEST_F(SettingsWindowTest, TheContentFrameFollowsThePanel) {
    struct Case {
        const char* name;
        int position;
        double size;
        QRectF frame;
    };
    const QSizeF screen(1440, 900);
    const Case cases[] = {
        {"left, 24 points", DockLeft, 24, {10, 95, 1420, 805}},
        {"left, 25 points", DockLeft, 25, {35, 95, 1395, 805}},
        {"right, 60 points", DockRight, 60, {10, 95, 1360, 805}},
        {"bottom, 70 points", DockBottom, 70, {10, 95, 1420, 805}},
        {"bottom, 10 points", DockBottom, 10, {10, 95, 1420, 805}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(settingsContentFrame(screen, c.position, c.size), c.frame) << c.name;
}

TEST_F(SettingsWindowTest, TheWindowOpensWhollyOnScreenAndTakesNoFocus) {
    fake.display.frame = QRectF(0, 0, 1280, 800);
    fake.display.visibleFrame = QRectF(0, 0, 1280, 800);
    SettingWindowController controller;
    const auto geometry = controller.window()->geometry();
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(geometry)) << geometry.x() << "," << geometry.y();
    EXPECT_EQ(geometry.x(), 10);
    EXPECT_EQ(geometry.bottom() + 1, 800 - 95);
    EXPECT_EQ(controller.window()->windowTitle(), "Setting");
    EXPECT_TRUE(controller.window()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_EQ(controller.window()->minimumSize(), controller.window()->maximumSize());
    controller.window()->close();
}

struct LanguageCase {
    const char* name;
    int languageBtnTag;
    const char* running;
    const char* after;
    int layoutBefore, layoutAfter;
    int toolbarReopened;
};

TEST_F(SettingsWindowTest, OpeningAppliesTheStoredLanguage) {
    const LanguageCase cases[] = {
        {"Hebrew stored under English", 104, "en", "he", 102, 101, 1},
        {"English stored under Hebrew", 101, "he", "en", 101, 102, 1},
        {"French stored under English", 103, "en", "fr", 102, 104, 0},
        {"Spanish keeps the layout", 102, "en", "es", 104, 104, 0},
        {"a French layout under English is kept", 101, "en", "en", 104, 104, 0},
        {"a tag outside the table", 99, "en", "en", 103, 103, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L102Language::setLanguage(c.running);
        general()->languageBtnTag = c.languageBtnTag;
        keyboard()->layoutBtnTag = c.layoutBefore;
        host.toolbar = 0;
        KeyboardSettingVC vc;
        vc.viewWillAppear();
        EXPECT_EQ(L102Language::currentLanguage(), c.after);
        EXPECT_EQ(keyboard()->layoutBtnTag, c.layoutAfter);
        fake.scheduler.advanceSeconds(0.4);
        EXPECT_EQ(host.toolbar, 0);
        fake.scheduler.advanceSeconds(0.1);
        EXPECT_EQ(host.toolbar, c.toolbarReopened);
        // Opening again changes nothing more.
        vc.viewWillAppear();
        fake.scheduler.advanceSeconds(1);
        EXPECT_EQ(host.toolbar, c.toolbarReopened);
    }
}

TEST_F(SettingsWindowTest, EachShowingTellsTheKeyboardButObserversStandOnce) {
    int told = 0;
    auto token = fake.notifications.addObserver("KeyboardLangChnage", [&](auto&) { ++told; });
    KeyboardSettingVC vc;
    vc.viewWillAppear();
    vc.viewWillAppear();
    EXPECT_EQ(told, 2);
    EXPECT_EQ(fake.notifications.observerCount("keyBoardSettingDefaultValue"), 1u);
}

TEST_F(SettingsWindowTest, SideButtonsSwitchPanesAndDrawTheActiveOneAsATab) {
    KeyboardSettingVC vc;
    vc.resize(1200, 700);
    vc.show();
    ASSERT_NE(paneIn(vc), nullptr);
    EXPECT_EQ(paneIn(vc)->objectName(), "GeneralView");
    const struct {
        int tag;
        const char* pane;  // null: the keyboard area
    } rows[] = {{222, "mouseView"}, {223, "CickOptionsView"}, {224, "ScreenView"},
                {225, "VoiceView"}, {221, nullptr},           {220, "GeneralView"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tag);
        vc.sidePanel_Action(row.tag);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* pane = paneIn(vc);
        if (row.pane) {
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->objectName(), row.pane);
            EXPECT_FALSE(vc.keyBoardV->isVisible());
        } else {
            EXPECT_EQ(pane, nullptr);
            EXPECT_TRUE(vc.keyBoardV->isVisible());
        }
        for (int tag = 220; tag <= 225; ++tag) {
            auto* button = findControl<PaneButton>(&vc, tag);
            EXPECT_EQ(button->width(), tag == row.tag ? 203 : 201) << tag;
            EXPECT_EQ(button->isChecked(), tag == row.tag) << tag;
        }
        // The General tab meets the panel's top-left corner, which stays square.
        EXPECT_EQ(vc.keyboardSettingView->layer.maskedCorners,
                  row.tag == 220 ? Layer::AllCorners & ~Layer::MinXMaxY : int(Layer::AllCorners));
    }
}

TEST_F(SettingsWindowTest, ChoosingTheActivePaneAgainKeepsItsObject) {
    KeyboardSettingVC vc;
    vc.show();
    vc.sidePanel_Action(222);
    QPointer<QWidget> first = vc.mouseV;
    vc.sidePanel_Action(222);
    EXPECT_EQ(vc.mouseV, first);
    EXPECT_TRUE(vc.btnMouse->isChecked());
    vc.sidePanel_Action(225);
    vc.sidePanel_Action(222);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(vc.mouseV, nullptr);
}

TEST_F(SettingsWindowTest, HebrewMirrorsTheTabsAndThePanelCorner) {
    general()->languageBtnTag = 104;
    KeyboardSettingVC vc;
    vc.resize(1200, 700);
    vc.show();
    EXPECT_EQ(vc.btnGeneral->layer.maskedCorners, Layer::MaxXMinY | Layer::MaxXMaxY);
    EXPECT_EQ(vc.bgView1->layer.maskedCorners, Layer::MaxXMinY | Layer::MaxXMaxY);
    EXPECT_EQ(vc.keyboardSettingView->layer.maskedCorners, Layer::AllCorners & ~Layer::MaxXMaxY);
    // The side column is on the right, the panel to its left.
    EXPECT_GT(vc.btnGeneral->x(), vc.keyboardSettingView->x());
    EXPECT_EQ(vc.btnGeneral->geometry().right(), 1200 - 10 - 1);
}

TEST_F(SettingsWindowTest, TheSelectedTabHasItsPanelSideOpen) {
    KeyboardSettingVC vc;
    vc.resize(1200, 700);
    vc.show();
    vc.sidePanel_Action(223);
    const auto& strips = vc.btnClick->layer.strips;
    ASSERT_EQ(strips.size(), 4u);
    // Outer side, then the white gap toward the panel, at the 203-point tab's right edge.
    EXPECT_EQ(strips[1].rect, QRectF(0, 0, 2, 48));
    EXPECT_EQ(strips[2].rect, QRectF(201, 2, 2, 46));
    EXPECT_EQ(strips[2].color, QColor(Qt::white));
    EXPECT_EQ(vc.bgView4->layer.borderWidth, 2);
    EXPECT_EQ(vc.bgView1->layer.borderColor, QColor(Qt::white));
}

// On a short screen, as at a device pixel ratio of 2, the gaps between the side buttons close
// and then the buttons shrink, so that every one lies whole above the version line.
TEST_F(SettingsWindowTest, EverySideButtonLiesAboveTheVersionLineAtEveryHeight) {
    KeyboardSettingVC vc;
    vc.show();
    for (const int height : {610, 400, 330, 240}) {
        SCOPED_TRACE(height);
        vc.resize(vc.width(), height);
        const PaneButton* buttons[] = {vc.btnGeneral, vc.keyboardButton, vc.btnMouse,
                                       vc.btnClick,   vc.btnScreen,      vc.btnVoice};
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            EXPECT_LE(buttons[i]->geometry().bottom(), vc.copyRightabel->geometry().top()) << i;
            EXPECT_GE(buttons[i]->height(), 28) << i;
            if (i > 0) EXPECT_GT(buttons[i]->y(), buttons[i - 1]->geometry().bottom()) << i;
        }
    }
    vc.resize(vc.width(), 610);
    EXPECT_EQ(vc.btnVoice->y() - vc.btnScreen->y(), 58) << "roomy: 48 high, 10 apart";
}

TEST_F(SettingsWindowTest, TheVersionLabelNamesTheVersion) {
    QCoreApplication::setApplicationVersion("1.2.3");
    KeyboardSettingVC vc;
    EXPECT_TRUE(vc.copyRightabel->text().endsWith(" Version 1.2.3"))
        << vc.copyRightabel->text().toStdString();
    QCoreApplication::setApplicationVersion("");
}

TEST_F(SettingsWindowTest, TheResetIsInstalledForTheAlert) {
    KeyboardSettingVC vc;
    ASSERT_TRUE(AlertBox::restoreDefaultSettings);
    int told = 0;
    auto token =
        fake.notifications.addObserver("keyBoardSettingDefaultValue", [&](auto&) { ++told; });
    auto& hub = sharedCommonFunctions();
    hub.xyMouseMovementModel->vertical = 6;
    fake.settingsStore.save();
    fake.preferences.suite(platform::Preferences::globalDomain)->setValue("AppleLocale", "fr_FR");
    AlertBox::restoreDefaultSettings();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(fake.settingsStore.records[MouseModelXY::entityName].size(), 1u);
    EXPECT_EQ(hub.xyMouseMovementModel->vertical, 3);
    EXPECT_EQ(L102Language::currentLanguage(), "fr");
    EXPECT_EQ(hub.generalKBModel->languageBtnTag, 103);
    // The container holds the new records.
    EXPECT_EQ(vc.generalModel, hub.generalKBModel);
}

// However the settings window goes, its colour picker and an open drop-down list go with it.
TEST_F(SettingsWindowTest, ThePickerAndAnOpenListCloseWithTheWindow) {
    struct Case {
        const char* name;
        void (*leave)(QWidget* window);
    };
    const Case cases[] = {
        {"closed", [](QWidget* window) { window->close(); }},
        {"hidden", [](QWidget* window) { window->hide(); }},
    };
    platform::Popover picker;
    picker.setContentViewController(new QWidget);
    colorPickerPopover = &picker;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* controller = new SettingWindowController;
        QPointer<QWidget> window = controller->window();
        controller->showWindow();
        picker.show(QRect(100, 100, 20, 20));
        QComboBox* list = nullptr;
        for (auto* combo : window->findChildren<QComboBox*>())
            if (combo->isVisible()) list = combo;
        ASSERT_TRUE(list);
        list->showPopup();
        QPointer<QWidget> open = list->view()->window();
        ASSERT_TRUE(open->isVisible());
        c.leave(window);
        EXPECT_FALSE(picker.isShown());
        EXPECT_FALSE(open && open->isVisible());
        delete window;
    }
    colorPickerPopover = nullptr;
}

// The mouse pane: the standard sub-pane comes once, a moment after the first showing.
class MousePaneTest : public fakes::PlatformTest {
  protected:
    static std::vector<QString> subPanes(const mouseView& pane) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<QString> names;
        for (auto* child : pane.sideView->children())
            if (auto* widget = qobject_cast<QWidget*>(child)) names.push_back(widget->objectName());
        return names;
    }
};

TEST_F(MousePaneTest, TheStandardSubPaneComesOnceOnTheFirstShowing) {
    mouseView pane;
    pane.resize(900, 600);
    pane.show();
    EXPECT_TRUE(subPanes(pane).empty());
    fake.scheduler.advanceSeconds(0.02);
    EXPECT_EQ(subPanes(pane), std::vector<QString>{"ShowGridView"});
    EXPECT_FALSE(pane.isBtnStandard);
    pane.mouseClickAction(mouseView::XY);
    pane.hide();
    pane.show();
    pane.repaint();
    fake.scheduler.advanceSeconds(1);
    EXPECT_EQ(subPanes(pane), std::vector<QString>{"XYMouseView"});
    EXPECT_TRUE(pane.isBtnXy);
}

TEST_F(MousePaneTest, OnlyTheChosenTabsSubPaneIsPresent) {
    mouseView pane;
    pane.show();
    fake.scheduler.advanceSeconds(0.02);
    const struct {
        int tag;
        const char* shown;
    } rows[] = {{101, "HandFreeMouseView"},
                {102, "XYMouseView"},
                {103, "RadarMouseView"},
                {100, "ShowGridView"},
                {102, "XYMouseView"}};
    for (const auto& row : rows) {
        pane.mouseClickAction(row.tag);
        EXPECT_EQ(subPanes(pane), std::vector<QString>{row.shown}) << row.tag;
        for (PaneButton* tab : {pane.btnStandard.data(), pane.btnHandfree.data(), pane.btnXY.data(),
                                pane.btnRadar.data()})
            EXPECT_EQ(tab->isChecked(), tagOf(tab) == row.tag);
    }
    QPointer<QWidget> xy = pane.xyV;
    pane.mouseClickAction(102);
    EXPECT_EQ(pane.xyV, xy);
    pane.mouseClickAction(99);
    EXPECT_EQ(subPanes(pane), std::vector<QString>{"XYMouseView"});
}

TEST_F(MousePaneTest, TheCollapsedStandardViewDisablesItsTab) {
    mouseView pane;
    pane.show();
    fake.scheduler.advanceSeconds(0.02);
    pane.mouseClickAction(mouseView::XY);
    pane.mouseClickAction(mouseView::StandardCollapsed);
    EXPECT_EQ(subPanes(pane), std::vector<QString>{"ShowGridView"});
    EXPECT_TRUE(pane.isBtnStandard);
    EXPECT_FALSE(pane.btnStandard->isEnabled());
    pane.mouseClickAction(mouseView::StandardCollapsed);
    EXPECT_EQ(subPanes(pane).size(), 1u);
    pane.mouseClickAction(mouseView::Radar);
    EXPECT_TRUE(pane.btnStandard->isEnabled());
}

TEST_F(MousePaneTest, ATabChosenBeforeTheFirstSubPaneKeepsItsOwn) {
    mouseView pane;
    pane.show();
    pane.mouseClickAction(mouseView::Radar);
    fake.scheduler.advanceSeconds(1);
    EXPECT_EQ(subPanes(pane), std::vector<QString>{"RadarMouseView"});
}

// The colour picker posts to the pane kind that opened it.
using ColorPickerTest = fakes::PlatformTest;

TEST_F(ColorPickerTest, ASwatchPostsItsIndexNameAndControlToTheOpeningKind) {
    const char* names[] = {"GeneralToggleButtonColor",  "StanderdToggleButtonColor",
                           "HandFreeToggleButtonColor", "XYMouseToggleButtonColor",
                           "RadarToggleButtonColor",    "ClickToggleButtonColor"};
    std::vector<platform::Notification> received;
    std::vector<platform::ObserverToken> tokens;
    for (const char* name : names)
        tokens.push_back(
            fake.notifications.addObserver(name, [&](auto& n) { received.push_back(n); }));
    ColorPicker picker;
    for (int kind = -1; kind <= 6; ++kind) {
        SCOPED_TRACE(kind);
        received.clear();
        colorPickerKind = kind;
        colorPickerDropIndex = kind == 2 ? 1 : 0;
        picker.swatches[12]->click();
        if (kind < 0 || kind > 5) {
            EXPECT_TRUE(received.empty());
            continue;
        }
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].name, names[kind]);
        EXPECT_EQ(received[0].userInfo, (QVariantMap{{"colorSelect", "green"},
                                                     {"colorIndex", 12},
                                                     {"colorDrop", kind == 2 ? 1 : 0}}));
    }
    colorPickerKind = 3;
    const std::pair<int, const char*> swatches[] = {
        {0, "black"}, {7, "clay"}, {9, "systemOrange"}, {13, "yallow"}};
    for (const auto& [index, name] : swatches) {
        received.clear();
        picker.swatches[index]->click();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].userInfo["colorSelect"], name);
        EXPECT_EQ(received[0].userInfo["colorIndex"], index);
    }
    colorPickerKind = 0;
    colorPickerDropIndex = 0;
}

// Each swatch is filled with the colour the renderers draw for its index and named after it.
TEST_F(ColorPickerTest, EachSwatchIsNamedAfterTheColourItIsFilledWith) {
    const std::pair<int, const char*> swatches[] = {
        {0, "Black"}, {7, "Aquamarine"}, {8, "Orange"}, {9, "Yellow"}, {13, "Yellow"}};
    ColorPicker picker;
    for (const auto& [index, name] : swatches) {
        EXPECT_EQ(picker.swatches[index]->accessibleName(), name) << index;
        EXPECT_TRUE(picker.swatches[index]->styleSheet().contains(paletteColor(index).name()))
            << index;
    }
}

using CustomComboBoxTest = fakes::PlatformTest;

TEST_F(CustomComboBoxTest, TellsItsDelegateTheChosenRowOnly) {
    struct Delegate : customComboDelegate {
        void selectedItemWithString(const ColorListItem& item, int index) override {
            chosen.emplace_back(item.text.trimmed(), index);
        }
        std::vector<std::pair<QString, int>> chosen;
    } delegate;
    CustomComboBox combo;
    combo.delegate = &delegate;
    EXPECT_EQ(combo.numberOfRows(), 3);
    // Before the first drawing the rows are plain texts, no colour.
    combo.tableView->selectRow(1);
    EXPECT_TRUE(delegate.chosen.empty());
    combo.grab();
    EXPECT_EQ(combo.numberOfRows(), 14);
    EXPECT_EQ(combo.tableView->rowCount(), 14);
    combo.delegate = nullptr;
    combo.tableView->selectRow(2);
    EXPECT_TRUE(delegate.chosen.empty());
    combo.delegate = &delegate;
    combo.tableView->selectRow(9);
    ASSERT_EQ(delegate.chosen.size(), 1u);
    EXPECT_EQ(delegate.chosen[0], std::make_pair(QString("Yellow"), 9));
    combo.tableView->clearSelection();
    EXPECT_EQ(delegate.chosen.size(), 1u);
}

}  // namespace
