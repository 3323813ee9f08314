#include "Screens/hands-free/GridCells.h"

namespace gridCells {

QString name(int index) {
    return QChar('A' + index % columns) + QString::number(index / columns + 1);
}

QRectF frame(int index, QSizeF size) {
    const double width = size.width() / columns;
    const double height = size.height() / rows;
    return {index % columns * width, index / columns * height, width, height};
}

}  // namespace gridCells
