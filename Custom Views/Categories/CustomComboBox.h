#pragma once

#include <QList>
#include <QPointer>
#include <QTableWidget>
#include <QWidget>

#include "Screens/ColorPalette.h"

// Told which colour row of a CustomComboBox was chosen.
class customComboDelegate {
  public:
    virtual ~customComboDelegate() = default;
    virtual void selectedItemWithString(const ColorListItem& item, int selectedIndex) = 0;
};

// A list of the palette's colours, each row a swatch and the colour's name, that tells its
// delegate the chosen row. It holds three plain rows until it is first drawn, and the palette's
// fourteen from then on.
class CustomComboBox : public QWidget {
    Q_OBJECT
  public:
    explicit CustomComboBox(QWidget* parent = nullptr);

    int numberOfRows() const { return int(array.size()); }
    // Reports the selected row; nothing without a delegate, a selection or a colour row.
    void reportSelection();

    QPointer<QWidget> customView;
    QPointer<QTableWidget> tableView;
    QList<ColorListItem> array;
    customComboDelegate* delegate = nullptr;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void fillTable();
    bool drawn_ = false;
};
