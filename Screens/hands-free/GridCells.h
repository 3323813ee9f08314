#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

// The lettered 10 x 10 grid: cell `index` 0 to 99 runs row by row from the top left. Its name
// is the column letter "A" to "J" followed by the row number 1 to 10, the same names the spoken
// "Go to" commands use.
namespace gridCells {

constexpr int columns = 10;
constexpr int rows = 10;
constexpr int count = columns * rows;

QString name(int index);
// The cell's frame in an area of `size`, top-left origin.
QRectF frame(int index, QSizeF size);

}  // namespace gridCells
