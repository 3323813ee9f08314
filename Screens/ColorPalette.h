#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QComboBox;
class QObject;
class QStyledItemDelegate;

// The colour of a stored colour index 0 to 13; black for an index outside the palette.
QColor paletteColor(int index);

// One row of a colour list: the swatch is drawn behind the first `swatchLength` characters.
struct ColorListItem {
    QString text;
    QColor swatch;
    static constexpr int swatchLength = 5;
};

// The 14 rows of the settings panes' own drop-down lists, each named and drawn in the colour of
// its palette index.
QList<ColorListItem> colorListItems();
// Paints colour-list rows (text, swatch colour in Qt::UserRole) for views and combo boxes.
QStyledItemDelegate* makeColorListDelegate(QObject* parent);
// Fills a settings pane's combo box with the 13-row list; kind 0 selects light grey, kind 1
// red, any other kind nothing.
void configureColorComboBox(QComboBox* comboBox, int kind);
// The row of a combo box that configureColorComboBox filled showing a palette index's colour:
// 13, a second yellow, shows as 9; -1 for an index outside the palette.
int colorComboRow(int index);
// The height of each row of a combo box that configureColorComboBox filled.
void setColorComboItemHeight(QComboBox* comboBox, int height);

// The instructions for enabling dictation, in the interface language of its first use.
