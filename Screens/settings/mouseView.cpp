#include "Screens/settings/mouseView.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/LocalizedString.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/HandFreeMouseView.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/RadarMouseView.h"
#include "Screens/settings/SettingsPane.h"
#include "Screens/settings/ShowGridView.h"
#include "Screens/settings/XYMouseView.h"
#include "platform/Platform.h"

const std::array<mouseView::TabRow, 4>& mouseView::tabRows() {
    static const std::array<TabRow, 4> rows{{
        {Standard, &mouseView::btnStandard, &mouseView::isBtnStandard, &mouseView::gridV,
         []() -> QWidget* { return new ShowGridView; }},
        {HandsFree, &mouseView::btnHandfree, &mouseView::isBtnHandsFree, &mouseView::handFreeV,
         []() -> QWidget* { return new HandFreeMouseView; }},
        {XY, &mouseView::btnXY, &mouseView::isBtnXy, &mouseView::xyV,
         []() -> QWidget* { return new XYMouseView; }},
        {Radar, &mouseView::btnRadar, &mouseView::isBtnRadar, &mouseView::radarV,
         []() -> QWidget* { return new RadarMouseView; }},
    }};
    return rows;
}

mouseView::mouseView(QWidget* parent) : QWidget(parent), mouseview(new QWidget(this)) {
    setObjectName("mouseView");
    fillWhite(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(mouseview);
    auto* column = new QVBoxLayout(mouseview);
    column->setContentsMargins(16, 12, 16, 12);
    btnTitle = new PaneButton(mouseview);
    setTag(btnTitle, StandardCollapsed);
    btnTitle->setFixedHeight(32);
    setBoldButtonTitle(btnTitle, localizedString("Mouse"), themeBlueColor(), 18);
    setButtonRole(btnTitle, ButtonRole::heading);
    connect(btnTitle, &QPushButton::clicked, this, [this] { mouseClickAction(StandardCollapsed); });
    column->addWidget(btnTitle);
    auto* tabs = new QHBoxLayout;
    const char* titles[] = {"Standard Mouse", "Handfree Mode", "X Y mouse", "Radar Mouse"};
    for (std::size_t i = 0; i < tabRows().size(); ++i) {
        const auto& row = tabRows()[i];
        auto* tab = new PaneButton(mouseview);
        setTag(tab, row.tag);
        tab->setCheckable(true);
        setButtonRole(tab, ButtonRole::tab);
        tab->setFixedHeight(40);
        tab->setText(localizedString(titles[i]));
        connect(tab, &QPushButton::clicked, this, [this, tag = row.tag] { mouseClickAction(tag); });
        tabs->addWidget(tab);
        this->*row.button = tab;
    }
    column->addLayout(tabs);
    sideView = new QWidget(mouseview);
    sideView->setObjectName("sideView");
    column->addWidget(sideView, 1);
}

void mouseView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Built once: the first showing styles the tabs and puts the standard sub-pane in, a moment
    // later; later showings keep the active tab and its sub-pane.
    if (shownOnce_) return;
    shownOnce_ = true;
    styleTabs();
    QPointer<mouseView> self(this);
    firstPane_ = platform::scheduler().schedule(platform::seconds(0.02), [self] {
        if (self) self->showStandardPane();
    });
}

void mouseView::styleTabs() {
    for (const auto& row : tabRows()) {
        auto* tab = (this->*row.button).data();
        tab->layer.cornerRadius = 5;
        setBoldButtonTitle(tab, tab->text(), themeBlueColor(), 15);
    }
    clearTabBackgrounds();
    btnStandard->setEnabled(true);
    btnStandard->layer.background = selectedBackgroundColor();
    // The standard sub-pane is the one shown first.
    for (const auto& row : tabRows())
        setButtonChosen(this->*row.button, this->*row.button == btnStandard);
    btnStandard->update();
}

void mouseView::clearTabBackgrounds() {
    for (const auto& row : tabRows()) {
        (this->*row.button)->layer.background = Qt::white;
        (this->*row.button)->update();
    }
}

void mouseView::putSubPane(QPointer<QWidget> mouseView::*field, QWidget* pane) {
    delete (this->*field).data();
    this->*field = pane;
    pane->setParent(sideView);
    pane->setGeometry(sideView->rect());
    auto* layout = sideView->layout() ? sideView->layout() : new QVBoxLayout(sideView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pane);
    pane->show();
}

void mouseView::showStandardPane() {
    putSubPane(&mouseView::gridV, tabRows()[0].make());
}

void mouseView::selectTab(int tag) {
    firstPane_.cancel();
    for (const auto& row : tabRows()) {
        this->*row.flag = false;
        (this->*row.button)->setChecked(row.tag == tag);
    }
    clearTabBackgrounds();
    // A tab chosen anew may be chosen again: the collapsed standard view disables only its own.
    btnStandard->setEnabled(true);
    const int shown = tag == StandardCollapsed ? Standard : tag;
    for (const auto& row : tabRows()) {
        if (row.tag == shown) (this->*row.button)->layer.background = selectedBackgroundColor();
        setButtonChosen(this->*row.button, row.tag == shown);
        delete (this->*row.pane).data();
    }
}

void mouseView::mouseClickAction(int tag) {
    if (tag == StandardCollapsed) {
        if (isBtnStandard) return;
        selectTab(tag);
        isBtnStandard = true;
        btnStandard->setEnabled(false);
        auto* pane = tabRows()[0].make();
        if (auto* settings = qobject_cast<SettingsPane*>(pane)) settings->collapseShowMore();
        putSubPane(&mouseView::gridV, pane);
        return;
    }
    for (const auto& row : tabRows()) {
        if (row.tag != tag) continue;
        if (this->*row.flag) return;
        selectTab(tag);
        putSubPane(row.pane, row.make());
        this->*row.flag = true;
    }
}
