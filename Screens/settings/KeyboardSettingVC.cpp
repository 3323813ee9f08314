#include "Screens/settings/KeyboardSettingVC.h"

#include <QCoreApplication>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/AlertBox.h"
#include "Screens/L102Language.h"
#include "Screens/LocalizedString.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/CickOptionsView.h"
#include "Screens/settings/GeneralView.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/PopoverHost.h"
#include "Screens/settings/RestoreDefaultSettings.h"
#include "Screens/settings/ScreenView.h"
#include "Screens/settings/VoiceView.h"
#include "Screens/settings/mouseView.h"
#include "platform/Platform.h"

namespace {

// Where the side column and the panel sit, top-left origin, before mirroring for Hebrew.
constexpr int margin = 10;
constexpr int top = 20;
constexpr int sideHeight = 48;
constexpr int sideGap = 10;
constexpr int panelBorder = 2;
constexpr int footer = 40;
// Side buttons end where the panel's border begins; the selected one, two points wider,
// covers the border beside it and so joins the panel.
constexpr int panelX = margin + KeyboardSettingVC::sideWidth;

bool hebrew() {
    return L102Language::currentLanguage() == "he";
}

struct SideSpacing {
    int height;
    int gap;
};

// The side buttons' height and the gap between them so that all of `rows` lie within `space`:
// the gaps close first, then the buttons shrink, never below a line of their titles.
SideSpacing sideSpacing(int space, int rows) {
    constexpr int lowest = 28;
    const int gaps = std::max(rows - 1, 1);
    const int gap = std::clamp((space - rows * sideHeight) / gaps, 0, sideGap);
    const int height = std::clamp((space - gaps * gap) / rows, lowest, sideHeight);
    return {height, gap};
}

}  // namespace

QRectF settingsContentFrame(const QSizeF& screen, int dockPosition, double dockSize) {
    const double width = screen.width(), height = screen.height();
    if (dockSize >= 25 && dockPosition == DockLeft)
        return {10 + dockSize, 95, width - dockSize - 20, height - 95};
    if (dockSize >= 25 && dockPosition == DockRight)
        return {10, 95, width - dockSize - 20, height - 95};
    return {10, 95, width - 20, height - 95};
}

std::optional<AppLanguage> appLanguageForTag(int languageBtnTag) {
    static const std::map<int, AppLanguage> table{
        {100, {"da", 100}}, {101, {"en", 102}}, {102, {"es", std::nullopt}},
        {103, {"fr", 104}}, {104, {"he", 101}}, {105, {"it", std::nullopt}},
        {106, {"pt", 103}},
    };
    const auto row = table.find(languageBtnTag);
    if (row == table.end()) return std::nullopt;
    return row->second;
}

const std::array<KeyboardSettingVC::SideRow, 6>& KeyboardSettingVC::sideRows() {
    static const std::array<SideRow, 6> rows{{
        {General, "General", &KeyboardSettingVC::btnGeneral, &KeyboardSettingVC::isBtnGeneral,
         &KeyboardSettingVC::bgView1, &KeyboardSettingVC::generalV, [] { return new GeneralView; }},
        {Keyboard, "Keyboard", &KeyboardSettingVC::keyboardButton,
         &KeyboardSettingVC::isKeyboardButton, &KeyboardSettingVC::bgView2, nullptr, nullptr},
        {Mouse, "Mouse", &KeyboardSettingVC::btnMouse, &KeyboardSettingVC::isBtnMouse,
         &KeyboardSettingVC::bgView3, &KeyboardSettingVC::mouseV, [] { return new mouseView; }},
        {Click, "Click Options", &KeyboardSettingVC::btnClick, &KeyboardSettingVC::isBtnClick,
         &KeyboardSettingVC::bgView4, &KeyboardSettingVC::clickV,
         [] { return new CickOptionsView; }},
        {Screen, "Screen Reading", &KeyboardSettingVC::btnScreen, &KeyboardSettingVC::isBtnScreen,
         &KeyboardSettingVC::bgView5, &KeyboardSettingVC::screenV, [] { return new ScreenView; }},
        {Voice, "Voice", &KeyboardSettingVC::btnVoice, &KeyboardSettingVC::isBtnVoice,
         &KeyboardSettingVC::bgView6, &KeyboardSettingVC::voiceV, [] { return new VoiceView; }},
    }};
    return rows;
}

const KeyboardSettingVC::SideRow* KeyboardSettingVC::rowFor(int tag) {
    for (const auto& row : sideRows())
        if (row.tag == tag) return &row;
    return nullptr;
}

KeyboardSettingVC::KeyboardSettingVC() {
    setObjectName("KeyboardSettingVC");
    fillWhite(this);

    keyboardSettingView = new LayerView(this);
    keyboardSettingView->setObjectName("keyboardSettingView");
    keyBoardV = new QWidget(keyboardSettingView);
    keyBoardV->setObjectName("keyBoardV");
    layoutView = new QWidget(keyBoardV);
    layoutView->setObjectName("layoutView");
    for (const auto& row : sideRows()) {
        auto* background = new LayerView(this);
        background->layer.background = Qt::white;
        this->*row.background = background;
    }
    for (const auto& row : sideRows()) {
        auto* button = new PaneButton(this);
        setTag(button, row.tag);
        button->setCheckable(true);
        setButtonRole(button, ButtonRole::tab);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this,
                [this, tag = row.tag] { sidePanel_Action(tag); });
        this->*row.button = button;
    }
    // The panel reads as the page of the tab that shows it.
    setGroupHeading(keyboardSettingView, btnGeneral);
    copyRightabel = new QLabel(this);
    copyRightabel->setObjectName("copyRightabel");
    copyRightabel->setFont(settingsFont(12));

    const auto frame = settingsContentFrame(screenSize(), dockPosition(), dockSize());
    resize(frame.size().toSize());
    buildKeyboardPane();
    retitle();
    btnGeneral->setChecked(true);
    styleKeyboardPane();
    loadRecords();
    applyKeyboardSettings();
    // One observer for the controller's life: the reset makes new records.
    defaultsObserver_ = platform::notifications().addObserver(
        "keyBoardSettingDefaultValue", [this](auto&) { resetKeyboardSettings(); });
    AlertBox::restoreDefaultSettings = restoreDefaultSettings;
}

void KeyboardSettingVC::loadRecords() {
    auto& store = platform::settingsStore();
    settingsKBModal = platform::currentRecord<SettingsKeyboardModal>(store);
    generalModel = platform::currentRecord<GeneralModel>(store);
}

void KeyboardSettingVC::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window restored by the window manager is not opened anew.
    if (!event->spontaneous()) viewWillAppear();
}

void KeyboardSettingVC::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

void KeyboardSettingVC::viewWillAppear() {
    // The language first, so the titles, the mirroring and the first pane are in it.
    applyAppLanguage();
    applyKeyboardSettings();
    retitle();
    keyBoardV->hide();
    btnGeneral->resize(selectedWidth, btnGeneral->height());
    layOut();
    styleSideButton(btnGeneral, themeBlueColor(), 2);
    delete generalV.data();
    generalV = sideRows()[0].make();
    showPaneView(generalV);
    setGroupHeading(keyboardSettingView, btnGeneral);
    updatePanelCorners();
    platform::notifications().post("KeyboardLangChnage");
}

void KeyboardSettingVC::retitle() {
    for (const auto& row : sideRows())
        setBoldButtonTitle(this->*row.button, localizedString(row.title), themeBlueColor(), 15);
    copyRightabel->setText(QStringLiteral("© 2019-2026 Corvane Accessibility ") +
                           localizedString("Version") + " " +
                           QCoreApplication::applicationVersion());
    if (window() != this) window()->setWindowTitle(localizedString("Setting"));
    retitleKeyboardPane();
}

void KeyboardSettingVC::layOut() {
    const bool mirrored = hebrew();
    const auto place = [&](QWidget* view, QRect rect) {
        if (mirrored) rect.moveLeft(width() - rect.x() - rect.width());
        view->setGeometry(rect);
    };
    const auto spacing = sideSpacing(height() - top - footer, int(sideRows().size()));
    int y = top;
    for (const auto& row : sideRows()) {
        auto* button = (this->*row.button).data();
        const int buttonWidth = button->isChecked() ? selectedWidth : sideWidth;
        place(this->*row.background, QRect(margin, y, sideWidth, spacing.height));
        place(button, QRect(margin, y, buttonWidth, spacing.height));
        y += spacing.height + spacing.gap;
    }
    place(keyboardSettingView,
          QRect(panelX, top, width() - panelX - margin, height() - top - footer));
    place(copyRightabel, QRect(margin, height() - footer + 8, width() - 2 * margin, 24));
    copyRightabel->setAlignment((mirrored ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                                Qt::AlignVCenter);
    const QRect inner =
        keyboardSettingView->rect().adjusted(panelBorder, panelBorder, -panelBorder, -panelBorder);
    keyBoardV->setGeometry(inner);
    layoutView->setGeometry(keyBoardV->rect());
    for (const auto& row : sideRows())
        if (row.pane && this->*row.pane) (this->*row.pane)->setGeometry(inner);
}

void KeyboardSettingVC::styleKeyboardPane() {
    keyboardSettingView->layer.background = Qt::white;
    keyboardSettingView->layer.cornerRadius = 5;
    keyboardSettingView->layer.borderWidth = 2;
    keyboardSettingView->layer.borderColor = themeBlueColor();
    layoutView->show();
    for (const auto& row : sideRows()) {
        (this->*row.button)->layer.background = Qt::white;
        setBoldButtonTitle(this->*row.button, localizedString(row.title), themeBlueColor(), 15);
    }
    btnGeneral->resize(selectedWidth, btnGeneral->height());
    styleSideButton(btnGeneral, themeBlueColor(), 2);
    updatePanelCorners();
}

void KeyboardSettingVC::styleSideButton(PaneButton* button, const QColor& color, qreal t) {
    const bool mirrored = hebrew();
    const qreal w = button->width(), h = button->height();
    // A tab 201 points wide ends where the panel's border begins.
    const qreal inset = w == sideWidth ? t - 2 : t;
    auto& layer = button->layer;
    layer.cornerRadius = 10;
    layer.maskedCorners = Layer::sideCorners(mirrored);
    layer.strips.clear();
    layer.strips.push_back({{0, 0, w, t}, color});
    if (mirrored) {
        layer.strips.push_back({{w - inset, 0, t, h}, color});
        layer.strips.push_back({{0, 2, t, h - 2}, Qt::white});
    } else {
        layer.strips.push_back({{0, 0, t, h}, color});
        layer.strips.push_back({{w - inset, 2, t, h - 2}, Qt::white});
    }
    layer.strips.push_back({{0, h - t, w, t}, color});
    button->update();
    if (const auto* row = rowFor(tagOf(button))) {
        auto& background = (this->*row->background)->layer;
        background.cornerRadius = 6;
        background.maskedCorners = Layer::sideCorners(mirrored);
        background.borderColor = color;
        background.borderWidth = t;
        (this->*row->background)->update();
    }
}

void KeyboardSettingVC::updatePanelCorners() {
    auto& layer = keyboardSettingView->layer;
    // The corner that meets the General tab stays square.
    const int square = hebrew() ? Layer::MaxXMaxY : Layer::MinXMaxY;
    layer.maskedCorners =
        btnGeneral->isChecked() ? Layer::AllCorners & ~square : int(Layer::AllCorners);
    keyboardSettingView->update();
}

void KeyboardSettingVC::resetSideButtons(int senderTag) {
    for (const auto& row : sideRows()) {
        auto* button = (this->*row.button).data();
        button->setChecked(row.tag == senderTag);
        this->*row.flag = false;
        button->resize(row.tag == senderTag ? selectedWidth : sideWidth, button->height());
    }
    layOut();
    for (const auto& row : sideRows()) styleSideButton(this->*row.button, Qt::white, 2);
    for (const auto& row : sideRows())
        if (row.pane) delete (this->*row.pane).data();
    if (senderTag != Keyboard) keyBoardV->hide();
}

void KeyboardSettingVC::showPaneView(QWidget* pane) {
    layoutView->hide();
    pane->setParent(keyboardSettingView);
    pane->setGeometry(
        keyboardSettingView->rect().adjusted(panelBorder, panelBorder, -panelBorder, -panelBorder));
    pane->show();
}

void KeyboardSettingVC::sidePanel_Action(int tag) {
    switchSettingsPane(tag);
}

void KeyboardSettingVC::switchSettingsPane(int tag) {
    const auto* row = rowFor(tag);
    if (!row) return;
    auto* button = (this->*row->button).data();
    if (!(this->*row->flag)) {
        resetSideButtons(tag);
        this->*row->flag = true;
        styleSideButton(button, themeBlueColor(), 2);
        if (row->pane) {
            this->*row->pane = row->make();
            showPaneView(this->*row->pane);
        } else {
            keyBoardV->show();
            layoutView->show();
        }
    }
    // The active side button stays on when chosen again.
    button->setChecked(true);
    setGroupHeading(keyboardSettingView, button);
    updatePanelCorners();
}

void KeyboardSettingVC::applyAppLanguage() {
    if (!generalModel) return;
    const auto language = appLanguageForTag(generalModel->languageBtnTag);
    if (!language) return;
    const QString before = L102Language::currentLanguage();
    // The layout follows the language only when the language changes, so a layout the user
    // chose for the language in use stays.
    if (before == language->code) return;
    if (settingsKBModal && language->layoutBtnTag)
        settingsKBModal->layoutBtnTag = *language->layoutBtnTag;
    L102Language::setLanguage(language->code);
    if (before == "he" || QString(language->code) == "he")
        platform::scheduler().post(platform::seconds(0.5), reopenToolbarPopover);
}

void KeyboardSettingVC::reopenToolbarPopover() {
    if (popoverHost) popoverHost->showToolbarPopover();
}
