#include "Screens/hands-free/GridView.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

#include "Screens/hands-free/GridCells.h"
#include "platform/windows/Compositing.h"

namespace {

constexpr int labelPointSize = 15;

void drawCell(QPainter& painter, const QRectF& cell, double width) {
    const QRectF inner = cell.adjusted(width, width, -width, -width);
    QPainterPath border;
    border.addRect(cell);
    if (inner.isValid()) border.addRect(inner);  // odd-even fill leaves the inside empty
    painter.fillPath(border, painter.pen().color());
}

}  // namespace

GridView::GridView() {
    setAttribute(Qt::WA_TranslucentBackground);
}

void GridView::setAppearance(const QColor& color, double lineWidth, bool labelsVisible) {
    color_ = color;
    lineWidth_ = lineWidth;
    labelsVisible_ = labelsVisible;
    redraw();
}

void GridView::resizeEvent(QResizeEvent*) {
    redraw();
}

void GridView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, picture_);
}

// The picture is drawn once per change, so that the window's shape can be exactly its pixels.
void GridView::redraw() {
    picture_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    if (color_.isValid() && !picture_.isNull()) {
        QPainter painter(&picture_);
        painter.setPen(color_);
        QFont font = painter.font();
        font.setPointSize(labelPointSize);
        painter.setFont(font);
        for (int index = 0; index < gridCells::count; ++index) {
            const QRectF cell = gridCells::frame(index, size());
            drawCell(painter, cell, lineWidth_);
            if (labelsVisible_) painter.drawText(cell, Qt::AlignCenter, gridCells::name(index));
        }
    }
    // Without a compositor the transparent parts would show black.
    if (!platform::compositorRunning()) {
        QRegion shape(QBitmap::fromImage(picture_.createAlphaMask()));
        // An empty mask would show the whole window; one point in a corner shows almost nothing.
        setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
    }
    update();
}
