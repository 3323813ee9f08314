#include "Custom Views/Categories/CustomComboBox.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

CustomComboBox::CustomComboBox(QWidget* parent)
    : QWidget(parent), customView(new QWidget(this)), array(colorListItems()) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(customView);
    auto* inner = new QVBoxLayout(customView);
    inner->setContentsMargins(0, 0, 0, 0);
    tableView = new QTableWidget(int(array.size()), 1, customView);
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    tableView->horizontalHeader()->setStretchLastSection(true);
    tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView->setFocusPolicy(Qt::NoFocus);
    tableView->setItemDelegate(makeColorListDelegate(tableView));
    for (int row = 0; row < int(array.size()); ++row) {
        auto* item = new QTableWidgetItem(array[row].text);
        item->setData(Qt::UserRole, array[row].swatch);
        tableView->setItem(row, 0, item);
    }
    inner->addWidget(tableView);
    setAutoFillBackground(true);
    setStyleSheet("background: white;");
    connect(tableView, &QTableWidget::itemSelectionChanged, this, &CustomComboBox::reportSelection);
}

void CustomComboBox::reportSelection() {
    if (!delegate || !tableView) return;
    const auto selected = tableView->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.first().row();
    if (row < 0 || row >= int(array.size())) return;
    delegate->selectedItemWithString(array[row], row);
}
