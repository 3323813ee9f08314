#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/AccessibleInterfaces.h"
#include "Screens/L102Language.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/PopoverHost.h"
#include "Screens/settings/SettingsPane.h"
#include "model/Entities.h"
#include "model/MouseModelXY.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/fakes/FakePlatform.h"

namespace {

// Counters of a pane on the XY record: whole steps, half steps, a lower bound of zero.
const std::vector<PaneCounter> counters{
    {300, "vertical", 1, 6, 1, 0, "vertical", "Vertical speed decrease button",
     "Vertical speed increase button"},
    {302, "pause", 0.5, 3, 0.5, 1, "pause", "Pause decrease button", "Pause increase button"},
    {304, "radius", 0, 20, 1, 0, "radius", "Radius decrease button", "Radius increase button"},
};

class XYTestPane : public SettingsPane {
  public:
    XYTestPane()
        : SettingsPane({.entity = MouseModelXY::entityName,
                        .counters = counters,
                        .checkBoxes = {{200, "pointer"}},
                        .colorKind = 3,
                        .comboKind = 0,
                        .colors = {{0, "barcolorSelectedIndex", "barColor"}}}) {
        auto* layout = new QVBoxLayout(rootView);
        for (const auto& counter : counters) layout->addWidget(makeCounter(counter, rootView));
        layout->addWidget(makeCheckBox(200, "Pointer", rootView));
        layout->addWidget(btnShowMore);
        layout->addWidget(showMoreView);
        new QVBoxLayout(showMoreView);
        showMoreView->layout()->addWidget(
            makeColorControl({0, "barcolorSelectedIndex", "barColor"}, showMoreView, "Bar colour"));
    }
};

struct RecordingHost : PopoverHost {
    void showToolbarPopover() override { ++toolbar; }
    void showColorPickerPopover(QObject* sender) override { colorSenders.push_back(sender); }
    int toolbar = 0;
    std::vector<QObject*> colorSenders;
};

// A pane on a real SQLite store in a temporary folder; `stored()` reads the file anew.
class SettingsPaneTest : public fakes::PlatformTest {
  protected:
    SettingsPaneTest() {
        auto services = platform::installed();
        services.settingsStore = store.get();
        platform::install(services);
        popoverHost = &host;
    }
    ~SettingsPaneTest() override { popoverHost = nullptr; }
    std::unique_ptr<platform::SqliteSettingsStore> openStore() {
        auto opened = std::make_unique<platform::SqliteSettingsStore>(
            folder.path().toStdString(), fakes::programDataModel(), &makeRecord);
        opened->setUp("ROReduvudIvu");
        return opened;
    }
    std::shared_ptr<MouseModelXY> stored() {
        other = openStore();
        auto records = platform::fetchAll<MouseModelXY>(*other);
        return records && !records->empty() ? records->front() : nullptr;
    }
    std::unique_ptr<XYTestPane> shownPane() {
        auto pane = std::make_unique<XYTestPane>();
        pane->resize(500, 400);
        pane->show();
        return pane;
    }
    template <typename Kind>
    static Kind* control(const QWidget* pane, int tag) {
        auto* found = findControl<Kind>(pane, tag);
        EXPECT_NE(found, nullptr) << "tag " << tag;
        return found;
    }

    QTemporaryDir folder;
    std::unique_ptr<platform::SqliteSettingsStore> store = openStore();
    std::unique_ptr<platform::SqliteSettingsStore> other;
    RecordingHost host;
};

struct CounterCase {
    const char* name;
    int tag;
    double start;
    int presses;
    double expected;
    const char* text;
    bool downShown, upShown;
};

TEST_F(SettingsPaneTest, CountersStepWithinTheirBoundsAndStoreEveryPress) {
    const CounterCase cases[] = {
        {"raise a whole step", 301, 3, 1, 4, "4", true, true},
        {"raise to the upper bound", 301, 5, 3, 6, "6", true, false},
        {"lower to the lower bound", 300, 2, 4, 1, "1", false, true},
        {"half steps up", 303, 1, 2, 2, "2.0", true, true},
        {"half steps to the top", 303, 2.5, 2, 3, "3.0", true, false},
        {"half steps down to the bottom", 302, 1, 3, 0.5, "0.5", false, true},
        {"a zero lower bound", 304, 1, 2, 0, "0", false, true},
        {"a stored value past the bound is shown at it", 301, 9, 0, 6, "6", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->deleteAll(MouseModelXY::entityName);
        auto record = platform::create<MouseModelXY>(*store);
        const auto& counter = *counterForTag(counters, c.tag)->counter;
        record->setValue(counter.attribute, c.start);
        store->save();
        auto pane = shownPane();
        for (int i = 0; i < c.presses; ++i) pane->UpDownAction(c.tag);
        const int down = c.tag & ~1;
        EXPECT_EQ(control<QLabel>(pane.get(), down)->text(), c.text);
        EXPECT_EQ(control<PaneButton>(pane.get(), down)->isVisible(), c.downShown);
        EXPECT_EQ(control<PaneButton>(pane.get(), down + 1)->isVisible(), c.upShown);
        if (c.presses > 0)
            EXPECT_DOUBLE_EQ(stored()->value(counter.attribute).toDouble(), c.expected);
    }
}

// Two dwell clicks at one place: the button that stays is where it was.
TEST_F(SettingsPaneTest, AButtonHiddenAtItsBoundKeepsItsPlaceSoTheOtherDoesNotMove) {
    for (const int tag : {300, 301}) {
        SCOPED_TRACE(tag);
        store->deleteAll(MouseModelXY::entityName);
        platform::create<MouseModelXY>(*store)->vertical = tag == 300 ? 2 : 5;
        store->save();
        auto pane = shownPane();
        const auto placeOf = [&](int of) {
            QApplication::processEvents();
            auto* button = control<PaneButton>(pane.get(), of);
            return QRect(button->mapTo(pane.get(), QPoint(0, 0)), button->size());
        };
        const int other = tag ^ 1;
        const QRect before = placeOf(other);
        const QRect text = control<QLabel>(pane.get(), 300)->geometry();
        pane->UpDownAction(tag);
        EXPECT_FALSE(control<PaneButton>(pane.get(), tag)->isVisible());
        EXPECT_EQ(placeOf(other), before);
        EXPECT_EQ(control<QLabel>(pane.get(), 300)->geometry(), text);
    }
}

TEST_F(SettingsPaneTest, APressAtTheBoundWritesTheValueAgainAndPrintsIt) {
    auto record = platform::create<MouseModelXY>(*store);
    record->vertical = 1;
    record->pause = 3.0;
    store->save();
    auto pane = shownPane();
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    pane->UpDownAction(300);
    pane->UpDownAction(303);
    std::cout.rdbuf(old);
    EXPECT_EQ(stored()->vertical, 1);
    EXPECT_DOUBLE_EQ(stored()->pause, 3.0);
    EXPECT_EQ(out.str(), "verticalCount== 1\npauseCount== 3.0\n");
}

TEST_F(SettingsPaneTest, CounterButtonsCarryTheirAccessibilityTexts) {
    auto pane = shownPane();
    for (const auto& counter : counters) {
        EXPECT_EQ(control<PaneButton>(pane.get(), counter.downTag)->accessibleName(),
                  counter.decreaseKey);
        EXPECT_EQ(control<PaneButton>(pane.get(), counter.downTag + 1)->accessibleName(),
                  counter.increaseKey);
    }
}

TEST_F(SettingsPaneTest, AFreshStoreGetsOneCollapsedRecordOnTheFirstShowing) {
    auto pane = shownPane();
    auto record = stored();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->showMore, 0);
    EXPECT_FALSE(pane->showMoreView->isVisible());
    EXPECT_EQ(pane->btnShowMore->text(), "Show more options");
    pane->hide();
    pane->show();
    EXPECT_EQ(platform::fetchAll<MouseModelXY>(*openStore())->size(), 1u);
}

TEST_F(SettingsPaneTest, ShowMoreTogglesTheAreaAndItsStoredState) {
    auto pane = shownPane();
    pane->btnShowMore->click();
    EXPECT_TRUE(pane->showMoreView->isVisible());
    EXPECT_EQ(pane->btnShowMore->text(), "Show less options");
    EXPECT_EQ(buttonTitleColor(pane->btnShowMore), accentRedColor());
    EXPECT_EQ(stored()->showMore, 1);
    // A new pane object shows what the record holds.
    pane = shownPane();
    EXPECT_TRUE(pane->showMoreView->isVisible());
    pane->btnShowMore->click();
    EXPECT_EQ(stored()->showMore, 0);
    EXPECT_EQ(buttonTitleColor(pane->btnShowMore), themeBlueColor());
}

TEST_F(SettingsPaneTest, HoverColoursTheTitleOnlyWhileCollapsed) {
    auto pane = shownPane();
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(pane->btnShowMore, &enter);
    EXPECT_EQ(buttonTitleColor(pane->btnShowMore), accentRedColor());
    QApplication::sendEvent(pane->btnShowMore, &leave);
    EXPECT_EQ(buttonTitleColor(pane->btnShowMore), themeBlueColor());
    pane->btnShowMore->click();
    QApplication::sendEvent(pane->btnShowMore, &leave);
    EXPECT_EQ(buttonTitleColor(pane->btnShowMore), accentRedColor());
    EXPECT_EQ(pane->btnShowMore->text(), "Show less options");
}

TEST_F(SettingsPaneTest, CheckBoxesStoreTheirStateByTag) {
    auto pane = shownPane();
    auto* box = control<QCheckBox>(pane.get(), 200);
    box->click();
    EXPECT_EQ(stored()->pointer, box->isChecked() ? 1 : 0);
    box->click();
    EXPECT_EQ(stored()->pointer, box->isChecked() ? 1 : 0);
}

TEST_F(SettingsPaneTest, WithoutARecordNothingIsWrittenButTheStoreIsSaved) {
    fakes::FakeSettingsStore counting;
    auto services = platform::installed();
    services.settingsStore = &counting;
    platform::install(services);
    XYTestPane pane;  // never shown: it holds no record
    pane.UpDownAction(301);
    pane.checkBoxAction(200);
    pane.showMoreAction();
    pane.UpDownAction(999);
    EXPECT_EQ(counting.saveCount, 4);
    EXPECT_TRUE(counting.records[MouseModelXY::entityName].empty());
}

TEST_F(SettingsPaneTest, APickedColourIsStoredAndSelectedAndThePopoverCloses) {
    platform::Popover popover;
    colorPickerPopover = &popover;
    auto pane = shownPane();
    pane->btnShowMore->click();
    colorPickerKind = 3;
    colorPickerDropIndex = 0;
    popover.show(QRect(0, 0, 10, 10));
    postColorSelection("green", 12);
    EXPECT_EQ(stored()->barcolorSelectedIndex, 12);
    EXPECT_EQ(stored()->barColor.get(), "green");
    EXPECT_EQ(control<QComboBox>(pane.get(), 0)->currentIndex(), 12);
    EXPECT_FALSE(popover.isShown());
    // Index 13, the picker's second yellow, is stored and shows on the combo's yellow row.
    postColorSelection("yallow", 13);
    EXPECT_EQ(stored()->barcolorSelectedIndex, 13);
    EXPECT_EQ(control<QComboBox>(pane.get(), 0)->currentText(), "      Yellow");
    // Another kind's notification, or one with values of other types, changes nothing.
    colorPickerKind = 4;
    postColorSelection("red", 5);
    platform::notifications().post("XYMouseToggleButtonColor", nullptr,
                                   {{"colorIndex", "5"}, {"colorSelect", "red"}});
    EXPECT_EQ(stored()->barcolorSelectedIndex, 13);
    colorPickerPopover = nullptr;
}

TEST_F(SettingsPaneTest, TheDropDownOpensThePopoverOrClosesItWithoutAPick) {
    platform::Popover popover;
    colorPickerPopover = &popover;
    auto pane = shownPane();
    colorPickerKind = 0;
    colorPickerDropIndex = 1;
    auto* drop = control<PaneButton>(pane.get(), 0);
    pane->btnDropDownClicked(0);
    EXPECT_EQ(colorPickerKind, 3);
    EXPECT_EQ(colorPickerDropIndex, 0);
    ASSERT_EQ(host.colorSenders.size(), 1u);
    EXPECT_EQ(host.colorSenders[0], drop);
    popover.show(QRect(0, 0, 10, 10));
    const int before = stored()->barcolorSelectedIndex;
    pane->btnDropDownClicked(0);
    EXPECT_FALSE(popover.isShown());
    EXPECT_EQ(host.colorSenders.size(), 1u);
    EXPECT_EQ(stored()->barcolorSelectedIndex, before);
    colorPickerPopover = nullptr;
}

TEST_F(SettingsPaneTest, TheComboStoresItsChoice) {
    auto pane = shownPane();
    auto* combo = control<QComboBox>(pane.get(), 0);
    combo->setCurrentIndex(7);
    pane->btnDrowpDownColorClicked(0);
    EXPECT_EQ(stored()->barcolorSelectedIndex, 7);
    EXPECT_EQ(stored()->barColor.get(), combo->itemText(7));
}

TEST_F(SettingsPaneTest, ButtonTitlesFollowTheInterfaceLanguage) {
    PaneButton button;
    setButtonTitle(&button, "Centred", Qt::red);
    EXPECT_EQ(buttonTitleAlignment(&button), Qt::AlignCenter);
    EXPECT_EQ(button.font().pointSizeF(), 14);
    setBoldButtonTitle(&button, "Bold", themeBlueColor(), 15);
    EXPECT_TRUE(buttonTitleAlignment(&button) & Qt::AlignLeft);
    EXPECT_TRUE(button.font().bold());
    setButtonTitleKeepingAlignment(&button, "Kept", Qt::red);
    EXPECT_TRUE(buttonTitleAlignment(&button) & Qt::AlignLeft);
    L102Language::setLanguage("he");
    setBoldButtonTitle(&button, "Bold", themeBlueColor(), 15);
    EXPECT_TRUE(buttonTitleAlignment(&button) & Qt::AlignRight);
}

// Titles are drawn whole: a counter's glyph in its small button, a long translation in a
// button of fixed width.
TEST_F(SettingsPaneTest, EveryTitleFitsItsButton) {
    const struct {
        const char* title;
        QSize size;
        bool bold;
    } cases[] = {
        {"+", {28, 28}, false},
        {"−", {28, 28}, false},
        {"▾", {28, 28}, false},
        {"Lectura de pantalla", {201, 48}, true},
        {"Configurações do leitor de tela", {260, 32}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        PaneButton button;
        if (c.bold)
            setBoldButtonTitle(&button, c.title, themeBlueColor(), 15);
        else
            setButtonTitle(&button, c.title, themeBlueColor());
        button.setFixedSize(c.size);
        const QFontMetrics metrics(button.titleFont());
        EXPECT_LE(metrics.horizontalAdvance(c.title), button.titleRect().width());
        EXPECT_LE(metrics.height(), button.titleRect().height());
        // A glyph keeps the size it was given where it fits.
        if (QString(c.title).size() == 1)
            EXPECT_EQ(button.titleFont().pointSizeF(), button.font().pointSizeF());
    }
}

// A colour list opens on a click anywhere on it, not only on its arrow.
TEST_F(SettingsPaneTest, AClickOnTheColourNameOpensTheList) {
    auto pane = shownPane();
    auto* combo = control<QComboBox>(pane.get(), 0);
    ASSERT_FALSE(combo->view()->isVisible());
    // On the text, well clear of the arrow.
    const QPointF at(combo->width() / 4.0, combo->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, combo->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(combo, &press);
    EXPECT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
}

// A screen reader's press of a check or toggle button is a click: its action runs.
TEST_F(SettingsPaneTest, AScreenReaderPressOfAToggleButtonClicksIt) {
    installAccessibleInterfaces();
    PaneButton toggle;
    toggle.setCheckable(true);
    toggle.setText("Show more options");
    QCheckBox box("Pointer");
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(&toggle), static_cast<QAbstractButton*>(&box)}) {
        SCOPED_TRACE(button->text().toStdString());
        int clicks = 0;
        QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
        auto* accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        EXPECT_EQ(accessible->text(QAccessible::Name), button->text());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(accessible->state().checked);
    }
}

}  // namespace
