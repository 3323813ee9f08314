#include "Custom Views/Categories/CustomComboBox.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

CustomComboBox::CustomComboBox(QWidget* parent)
    : QWidget(parent),
      customView(new QWidget(this)),
      array({{"Red", QColor()}, {"Blue", QColor()}, {"Green", QColor()}}) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(customView);
    auto* inner = new QVBoxLayout(customView);
    inner->setContentsMargins(0, 0, 0, 0);
    tableView = new QTableWidget(0, 1, customView);
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setFocusPolicy(Qt::NoFocus);
    tableView->setItemDelegate(makeColorListDelegate(tableView));
    fillTable();
    inner->addWidget(tableView);
    setAutoFillBackground(true);
    setStyleSheet("background: white;");
    connect(tableView, &QTableWidget::itemSelectionChanged, this, &CustomComboBox::reportSelection);
}

void CustomComboBox::fillTable() {
    const QSignalBlocker quiet(tableView);
    tableView->setRowCount(int(array.size()));
    for (int row = 0; row < int(array.size()); ++row) {
        auto* item = new QTableWidgetItem(array[row].text);
        if (array[row].swatch.isValid()) item->setData(Qt::UserRole, array[row].swatch);
        tableView->setItem(row, 0, item);
    }
}

void CustomComboBox::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (drawn_) return;
    // The palette's rows come with the first drawing, as the list is set up then.
    drawn_ = true;
    array = colorListItems();
    fillTable();
}

void CustomComboBox::reportSelection() {
    if (!delegate || !tableView) return;
    const auto selected = tableView->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.first().row();
    // A plain row of the list before its first drawing is no colour.
    if (row < 0 || row >= int(array.size()) || !array[row].swatch.isValid()) return;
    delegate->selectedItemWithString(array[row], row);
}
