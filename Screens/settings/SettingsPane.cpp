#include "Screens/settings/SettingsPane.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <iostream>

#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/AccessibleInterfaces.h"
#include "Screens/ColorPalette.h"
#include "Screens/DropDownList.h"
#include "Screens/LocalizedString.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/PopoverHost.h"
#include "platform/Platform.h"

namespace {

const char* const showMoreTitle = "Show more options";
const char* const showLessTitle = "Show less options";

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Double:
            return true;
        default:
            return false;
    }
}

// The rows of every pane's colour lists are as high as the General pane's, and the panes' scroll
// bars as wide as their buttons are high: a pointer hits them as it hits a button.
constexpr int colorRowHeight = 50;
constexpr int scrollBarExtent = 32;

class WideScrollBars final : public QProxyStyle {
  public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_ScrollBarExtent) return scrollBarExtent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QStyle* wideScrollBars() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new WideScrollBars;
        style->setParent(qApp);
    }
    return style;
}

}  // namespace

SettingsPane::SettingsPane(PaneDescription description, QWidget* parent)
    : QWidget(parent),
      rootView(new QWidget(this)),
      appDelegate(popoverHost),
      description_(std::move(description)),
      values_(description_.counters.size(), 0) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A pane taller or wider than the window, its extra options open or its titles long,
    // scrolls rather than squeezing its controls.
    scrollView = new QScrollArea(this);
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setFocusPolicy(Qt::NoFocus);
    scrollView->setWidgetResizable(true);
    scrollView->setWidget(rootView);
    scrollView->verticalScrollBar()->setAccessibleName(localizedString("Scroll the pane"));
    scrollView->verticalScrollBar()->setStyle(wideScrollBars());
    scrollView->horizontalScrollBar()->setStyle(wideScrollBars());
    layout->addWidget(scrollView);
    fillWhite(this);
    fillWhite(scrollView->viewport());
    fillWhite(rootView);
    if (description_.hasShowMore) {
        btnShowMore = new PaneButton(rootView);
        btnShowMore->setCheckable(true);
        btnShowMore->setCursor(Qt::PointingHandCursor);
        btnShowMore->setFont(settingsFont(14));
        btnShowMore->setMinimumWidth(200);
        btnShowMore->installEventFilter(this);
        connect(btnShowMore, &QPushButton::clicked, this, [this] { showMoreAction(); });
        showMoreView = new QWidget(rootView);
        applyShowMore(false);
    }
    if (description_.customComboDrop) customComboBox = std::make_unique<CustomComboBox>();
    if (description_.colorKind) {
        if (const auto name = colorNotificationName(*description_.colorKind))
            colorObserver_ = platform::notifications().addObserver(
                *name, [this](const platform::Notification& n) { toggleColorNotification(n); });
    }
}

LayerView* makeCounterView(const PaneCounter& counter, QWidget* parent,
                           const std::function<void(int tag)>& press) {
    auto* background = new LayerView(parent);
    background->layer.background = lightBackgroundColor();
    background->layer.cornerRadius = 5;
    auto* row = new QHBoxLayout(background);
    row->setContentsMargins(4, 2, 4, 2);
    const auto makeButton = [&](int tag, const char* caption, const char* key) {
        auto* button = new PaneButton(background);
        setTag(button, tag);
        button->setFixedSize(28, 28);
        // A button hidden at its bound keeps its place, so the other stays under the pointer.
        auto policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->layer.background = Qt::transparent;
        setButtonTitle(button, caption, themeBlueColor());
        button->setAccessibleName(localizedString(key));
        QObject::connect(button, &QPushButton::clicked, background, [press, tag] { press(tag); });
        return button;
    };
    auto* down = makeButton(counter.downTag, "−", counter.decreaseKey);
    auto* text = new QLabel(background);
    setTag(text, counter.downTag);
    text->setAlignment(Qt::AlignCenter);
    text->setMinimumWidth(48);
    text->setFont(settingsFont(14));
    auto* up = makeButton(counter.downTag + 1, "+", counter.increaseKey);
    setCounterValueView(text, counter.lower, counter.upper, counter.step, down, up);
    row->addWidget(down);
    row->addWidget(text, 1);
    row->addWidget(up);
    // Hidden until the record is shown: the bounds decide.
    down->hide();
    return background;
}

namespace {

QLabel* rowCaption(QFormLayout* form, const QString& caption) {
    // Controls keep their own width rather than spanning the pane.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* label = new QLabel(localizedString(caption), form->parentWidget());
    label->setFont(settingsFont(14));
    return label;
}

}  // namespace

void SettingsPane::addCounterRow(QFormLayout* form, const PaneCounter& counter,
                                 const QString& caption) {
    form->addRow(rowCaption(form, caption), makeCounter(counter, form->parentWidget()));
}

void SettingsPane::addColorRow(QFormLayout* form, const PaneDescription::Color& color,
                               const QString& caption) {
    form->addRow(rowCaption(form, caption),
                 makeColorControl(color, form->parentWidget(), localizedString(caption)));
}

PaneButton* SettingsPane::makeChoiceButton(int tag, const QString& title, QWidget* parent) {
    auto* button = new PaneButton(parent);
    setTag(button, tag);
    button->setText(title);
    button->setFixedHeight(32);
    button->layer.cornerRadius = 5;
    setButtonRole(button, ButtonRole::choice);
    markChoice(button, false);
    return button;
}

void SettingsPane::markChoice(PaneButton* button, bool chosen) {
    button->layer.background = chosen ? themeBlueColor() : selectedBackgroundColor();
    setButtonTitle(button, button->text(), chosen ? Qt::white : Qt::black);
    setButtonChosen(button, chosen);
    button->update();
}

QWidget* SettingsPane::makeCounter(const PaneCounter& counter, QWidget* parent) {
    return makeCounterView(counter, parent, [this](int tag) { UpDownAction(tag); });
}

QCheckBox* SettingsPane::makeCheckBox(int tag, const QString& title, QWidget* parent) {
    auto* box = new QCheckBox(title, parent);
    setTag(box, tag);
    box->setFont(settingsFont(14));
    box->setFocusPolicy(Qt::NoFocus);
    connect(box, &QCheckBox::clicked, this, [this, tag] { checkBoxAction(tag); });
    return box;
}

QWidget* SettingsPane::makeColorControl(const PaneDescription::Color& color, QWidget* parent,
                                        const QString& caption) {
    auto* area = new QWidget(parent);
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    auto* combo = new DropDownList(area);
    setTag(combo, color.dropIndex);
    combo->setFocusPolicy(Qt::NoFocus);
    // Named by what it colours; its value is the colour.
    combo->setAccessibleName(caption);
    configureColorComboBox(combo, color.comboKind.value_or(description_.comboKind));
    setColorComboItemHeight(combo, colorRowHeight);
    connect(combo, &QComboBox::activated, this,
            [this, index = color.dropIndex] { btnDrowpDownColorClicked(index); });
    auto* drop = new PaneButton(area);
    setTag(drop, color.dropIndex);
    drop->setFixedSize(28, 28);
    drop->layer.background = selectedBackgroundColor();
    drop->layer.cornerRadius = 5;
    setButtonTitle(drop, "▾", themeBlueColor());
    drop->setAccessibleName(localizedString("%1 palette").arg(caption));
    connect(drop, &QPushButton::clicked, this,
            [this, index = color.dropIndex] { btnDropDownClicked(index); });
    row->addWidget(combo, 1);
    row->addWidget(drop);
    return area;
}

void SettingsPane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

void SettingsPane::refresh() {
    auto& store = platform::settingsStore();
    const auto records = store.fetchAll(description_.entity);
    if (!records.empty()) {
        record_ = records.front();
    } else {
        record_ = store.create(description_.entity);
        // A new record starts with its extra options collapsed.
        if (record_ && description_.hasShowMore) record_->setValue("showMore", 0);
        save();
    }
    if (record_ && startCollapsed_) {
        record_->setValue("showMore", 0);
        startCollapsed_ = false;
    }
    applyRecord();
}

void SettingsPane::collapseShowMore() {
    startCollapsed_ = true;
    if (record_) record_->setValue("showMore", 0);
    applyShowMore(false);
}

const PaneDescription::Color* SettingsPane::colorFor(int dropIndex) const {
    for (const auto& color : description_.colors)
        if (color.dropIndex == dropIndex) return &color;
    return nullptr;
}

void SettingsPane::applyRecord() {
    if (!record_) return;
    for (std::size_t i = 0; i < description_.counters.size(); ++i) {
        const auto& counter = description_.counters[i];
        const double stored = record_->value(counter.attribute).toDouble();
        values_[i] =
            counter.showsStoredValue ? stored : std::clamp(stored, counter.lower, counter.upper);
        applyCounter(counter, values_[i]);
    }
    for (const auto& box : description_.checkBoxes)
        if (auto* control = findControl<QCheckBox>(this, box.tag))
            control->setChecked(record_->value(box.attribute).toInt() != 0);
    if (description_.hasShowMore) applyShowMore(record_->value("showMore").toInt() != 0);
    for (const auto& color : description_.colors)
        selectComboIndex(color.dropIndex, record_->value(color.indexAttribute).toInt());
}

void SettingsPane::applyCounter(const PaneCounter& counter, double value) {
    if (auto* text = findControl<QLabel>(this, counter.downTag)) {
        text->setText(counter.format(value));
        counterValueChanged(text);
    }
    if (auto* down = findControl<PaneButton>(this, counter.downTag))
        down->setVisible(!counter.atLower(value));
    if (auto* up = findControl<PaneButton>(this, counter.downTag + 1))
        up->setVisible(!counter.atUpper(value));
}

void SettingsPane::applyShowMore(bool on) {
    if (!btnShowMore) return;
    btnShowMore->setChecked(on);
    setButtonTitleKeepingAlignment(btnShowMore, localizedString(on ? showLessTitle : showMoreTitle),
                                   on ? accentRedColor() : themeBlueColor());
    if (showMoreView) showMoreView->setVisible(on);
}

void SettingsPane::selectComboIndex(int dropIndex, int index) {
    auto* combo = findControl<QComboBox>(this, dropIndex);
    // The combo shows the index's colour: the picker's second yellow shows as the first.
    const int row = colorComboRow(index);
    if (combo && row >= 0 && row < combo->count()) combo->setCurrentIndex(row);
}

void SettingsPane::save() {
    platform::settingsStore().save();
}

void SettingsPane::UpDownAction(int tag) {
    const auto press = counterForTag(description_.counters, tag);
    if (!press) {
        save();
        return counterPressed();
    }
    const auto& counter = *press->counter;
    const auto i = std::size_t(press->counter - description_.counters.data());
    const double before = values_[i];
    values_[i] = counter.stepped(before, press->raise);
    applyCounter(counter, values_[i]);
    if (record_) {
        const QVariant value =
            counter.decimals == 0 ? QVariant(int(std::lround(values_[i]))) : QVariant(values_[i]);
        record_->setValue(counter.attribute, value);
    }
    counterStepped(counter, values_[i] != before);
    save();
    if (counter.name)
        std::cout << counter.name << "Count== " << counter.format(values_[i]).toStdString()
                  << std::endl;
    counterPressed();
}

void SettingsPane::checkBoxAction(int tag) {
    for (const auto& box : description_.checkBoxes) {
        if (box.tag != tag) continue;
        auto* control = findControl<QCheckBox>(this, tag);
        if (!control) continue;
        if (record_) record_->setValue(box.attribute, control->isChecked() ? 1 : 0);
        checkBoxToggled(tag, control->isChecked());
    }
    save();
}

void SettingsPane::counterStepped(const PaneCounter&, bool) {}

void SettingsPane::counterPressed() {}

void SettingsPane::checkBoxToggled(int, bool) {}

void SettingsPane::colorStored(int) {}

void SettingsPane::showMoreAction() {
    if (!btnShowMore) return;
    const bool on = btnShowMore->isChecked();
    applyShowMore(on);
    if (record_) record_->setValue("showMore", on ? 1 : 0);
    save();
}

bool SettingsPane::eventFilter(QObject* watched, QEvent* event) {
    const bool hover = event->type() == QEvent::Enter || event->type() == QEvent::Leave;
    // The hover colour shows only while the extra options are hidden.
    if (hover && watched == btnShowMore && !btnShowMore->isChecked())
        setButtonTitleKeepingAlignment(
            btnShowMore, localizedString(showMoreTitle),
            event->type() == QEvent::Enter ? accentRedColor() : themeBlueColor());
    return QWidget::eventFilter(watched, event);
}

void SettingsPane::btnDropDownClicked(int dropIndex) {
    if (!description_.colorKind) return;
    colorPickerKind = *description_.colorKind;
    colorPickerDropIndex = dropIndex;
    if (colorPickerPopover && colorPickerPopover->isShown())
        closeColorPickerPopover();
    else if (appDelegate)
        appDelegate->showColorPickerPopover(findControl<PaneButton>(this, dropIndex));
}

void SettingsPane::toggleColorNotification(const platform::Notification& notification) {
    const auto index = notification.userInfo.value("colorIndex");
    const auto name = notification.userInfo.value("colorSelect");
    if (!isNumber(index) || name.typeId() != QMetaType::QString) return;
    const int paletteIndex = index.toInt();
    if (paletteIndex < 0 || paletteIndex > 13) return;
    if (description_.colors.empty()) return;
    // A drop index that names no colour control picks the pane's last one.
    const auto* color = colorFor(notification.userInfo.value("colorDrop").toInt());
    if (!color) color = &description_.colors.back();
    storeColor(*color, paletteIndex, name.toString());
    closeColorPickerPopover();
}

void SettingsPane::storeColor(const PaneDescription::Color& color, int index, const QString& name) {
    if (record_) {
        record_->setValue(color.indexAttribute, index);
        record_->setValue(color.nameAttribute, name);
    }
    selectComboIndex(color.dropIndex, index);
    save();
    colorStored(color.dropIndex);
}

void SettingsPane::selectedItemWithString(const ColorListItem&, int selectedIndex) {
    const auto* color =
        description_.customComboDrop ? colorFor(*description_.customComboDrop) : nullptr;
    if (!color) return;
    selectComboIndex(color->dropIndex, selectedIndex);
    // The name is what the combo box now shows.
    const auto* combo = findControl<QComboBox>(this, color->dropIndex);
    storeColor(*color, selectedIndex, combo ? combo->currentText() : QString());
}

void SettingsPane::btnDrowpDownColorClicked(int dropIndex) {
    const auto* color = colorFor(dropIndex);
    auto* combo = findControl<QComboBox>(this, dropIndex);
    if (color && combo && record_ && combo->currentIndex() >= 0) {
        record_->setValue(color->nameAttribute, combo->currentText());
        record_->setValue(color->indexAttribute, combo->currentIndex());
    }
    save();
    if (color) colorStored(dropIndex);
}
