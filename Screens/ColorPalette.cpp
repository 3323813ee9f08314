#include "Screens/ColorPalette.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

#include <array>

#include "Screens/LocalizedString.h"

namespace {

struct PaletteEntry {
    QColor color;
    const char* label;
};

// The desktop's standard colours; index 9 is yellow, like 13, and named so wherever it shows.
const std::array<PaletteEntry, 14> palette{{
    {QColor::fromRgbF(0, 0, 0), "      Black"},
    {QColor::fromRgbF(1, 1, 1), "      White"},
    {QColor::fromRgbF(2 / 3.0, 2 / 3.0, 2 / 3.0), "      Light Gray"},
    {QColor::fromRgbF(0.5, 0.5, 0.5), "      Gray"},
    {QColor::fromRgbF(1 / 3.0, 1 / 3.0, 1 / 3.0), "      DarkGray"},
    {QColor::fromRgbF(1, 0, 0), "      Red"},
    {QColor::fromRgbF(0, 0, 1), "      Blue"},
    {QColor::fromRgbF(0, 1, 1), "      Aquamarine"},
    {QColor::fromRgbF(1, 0.5, 0), "      Orange"},
    {QColor::fromRgbF(1, 1, 0), "      Yellow"},
    {QColor::fromRgbF(1, 0, 1), "      Magenta"},
    {QColor::fromRgbF(0.5, 0, 0.5), "      Purple"},
    {QColor::fromRgbF(0, 1, 0), "      Green"},
    {QColor::fromRgbF(1, 1, 0), "      Yellow"},
}};

ColorListItem itemAt(std::size_t index) {
    return {localizedString(palette[index].label), palette[index].color};
}

// Paints a colour list row: the swatch behind the first characters, then the label.
class ColorListDelegate final : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // 0: the style's own height.
    int rowHeight = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (rowHeight > 0) size.setHeight(rowHeight);
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const auto swatch = index.data(Qt::UserRole).value<QColor>();
        const auto text = index.data(Qt::DisplayRole).toString();
        QRect block = option.rect;
        block.setWidth(
            option.fontMetrics.horizontalAdvance(text.left(ColorListItem::swatchLength)));
        block.translate(option.fontMetrics.horizontalAdvance(' ') / 2, 0);
        painter->fillRect(block.adjusted(0, 2, 0, -2), swatch);
    }
};

}  // namespace

QColor paletteColor(int index) {
    if (index < 0 || index >= static_cast<int>(palette.size())) return palette[0].color;
    return palette[index].color;
}

QStyledItemDelegate* makeColorListDelegate(QObject* parent) {
    return new ColorListDelegate(parent);
}

QList<ColorListItem> colorListItems() {
    QList<ColorListItem> items;
    for (std::size_t i = 0; i < palette.size(); ++i) items << itemAt(i);
    return items;
}

int colorComboRow(int index) {
    const int rows = static_cast<int>(palette.size()) - 1;
    if (index == rows) return 9;  // the same yellow
    return index >= 0 && index < rows ? index : -1;
}

void setColorComboItemHeight(QComboBox* comboBox, int height) {
    if (auto* delegate = dynamic_cast<ColorListDelegate*>(comboBox->itemDelegate()))
        delegate->rowHeight = height;
}

void configureColorComboBox(QComboBox* comboBox, int kind) {
    comboBox->setMaxVisibleItems(10);
    comboBox->setItemDelegate(new ColorListDelegate(comboBox));
    for (std::size_t i = 0; i < palette.size() - 1; ++i) {
        const auto item = itemAt(i);
        comboBox->addItem(item.text, item.swatch);
    }
    // Not editable: a click anywhere on the box opens the list, and typing still finds a row.
    comboBox->setEditable(false);
    if (kind == 0)
        comboBox->setCurrentIndex(2);
    else if (kind == 1)
        comboBox->setCurrentIndex(5);
    else
        comboBox->setCurrentIndex(-1);
}
