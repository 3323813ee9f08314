#include "Screens/hands-free/GridView.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>

#include "Screens/hands-free/GridCells.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/WindowShape.h"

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
    draw(painter);
}

void GridView::draw(QPainter& painter) const {
    if (!color_.isValid()) return;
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

QImage GridView::picture() const {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// The drawn pixels, found band by band so that no screen-sized image is ever held.
QRegion GridView::drawnShape() const {
    QImage band(width(), shapeBand, QImage::Format_ARGB32_Premultiplied);
    QRegion shape;
    for (int top = 0; top < height() && !band.isNull(); top += shapeBand) {
        band.fill(Qt::transparent);
        {
            QPainter painter(&band);
            painter.translate(0, -top);
            draw(painter);
        }
        shape += QRegion(QBitmap::fromImage(band.createAlphaMask())).translated(0, top);
    }
    return shape;
}

// The shape follows each change, so that it is exactly the pixels painted.
void GridView::redraw() {
    // Without a compositor the transparent parts would show black.
    if (!platform::compositorRunning()) platform::setWindowShape(this, drawnShape());
    update();
}
