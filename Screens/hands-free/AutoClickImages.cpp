#include "Screens/hands-free/AutoClickImages.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace {

constexpr int side = 64;  // drawn large, shown at the buttons' icon size

void drawPlay(QPainter& p) {
    p.drawPolygon(QPolygonF({{20, 12}, {20, 52}, {52, 32}}));
}

void drawPause(QPainter& p) {
    p.drawRoundedRect(QRectF(16, 12, 12, 40), 3, 3);
    p.drawRoundedRect(QRectF(36, 12, 12, 40), 3, 3);
}

// A cross of four arrows: the pointer carries something.
void drawDrag(QPainter& p) {
    p.drawRect(QRectF(29, 14, 6, 36));
    p.drawRect(QRectF(14, 29, 36, 6));
    p.drawPolygon(QPolygonF({{32, 2}, {22, 14}, {42, 14}}));
    p.drawPolygon(QPolygonF({{32, 62}, {22, 50}, {42, 50}}));
    p.drawPolygon(QPolygonF({{2, 32}, {14, 22}, {14, 42}}));
    p.drawPolygon(QPolygonF({{62, 32}, {50, 22}, {50, 42}}));
}

// A mouse seen from above with one button drawn pressed.
void drawMouse(QPainter& p, bool rightPressed) {
    QPainterPath outline;
    outline.addRoundedRect(QRectF(14, 4, 36, 56), 18, 18);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(18, 8, 28, 48), 14, 14);
    p.drawPath(outline.subtracted(inner));
    p.drawRect(QRectF(18, 26, 28, 3));
    p.drawRect(QRectF(30.5, 8, 3, 20));
    p.save();
    p.setClipPath(inner);
    p.drawRect(rightPressed ? QRectF(33.5, 8, 13, 18) : QRectF(18, 8, 12.5, 18));
    p.restore();
}

void drawRight(QPainter& p) {
    drawMouse(p, true);
}

void drawDouble(QPainter& p) {
    drawMouse(p, false);
    QFont font;
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRectF(18, 30, 28, 26), Qt::AlignCenter, QStringLiteral("2"));
}

const std::map<QString, std::function<void(QPainter&)>>& painters() {
    static const std::map<QString, std::function<void(QPainter&)>> table{
        {"play", drawPlay},   {"pause", drawPause},   {"drag", drawDrag},
        {"right", drawRight}, {"double", drawDouble},
    };
    return table;
}

}  // namespace

QImage autoClickImage(const QString& name) {
    const auto found = painters().find(name);
    if (found == painters().end()) return {};
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    found->second(painter);
    return image;
}
