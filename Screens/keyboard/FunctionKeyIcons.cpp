#include "Screens/keyboard/FunctionKeyIcons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Every icon is drawn on a 64 x 64 grid and scaled to the asked size.
constexpr qreal grid = 64;
const QColor ink(60, 60, 60);

void usePen(QPainter& painter, qreal width) {
    QPen pen(ink, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void useBrush(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
}

// A sun: a disc with eight rays, larger for more brightness.
void sun(QPainter& painter, qreal discRadius, qreal rayFrom, qreal rayTo) {
    const QPointF centre(32, 32);
    useBrush(painter);
    painter.drawEllipse(centre, discRadius, discRadius);
    usePen(painter, 4);
    for (int ray = 0; ray < 8; ++ray) {
        const qreal angle = ray * std::numbers::pi / 4;
        const QPointF direction(std::cos(angle), std::sin(angle));
        painter.drawLine(centre + direction * rayFrom, centre + direction * rayTo);
    }
}

// The keyboard's lit edge with rays rising from it, more and longer for more light.
void backlight(QPainter& painter, int rays, qreal length) {
    useBrush(painter);
    painter.drawRoundedRect(QRectF(14, 44, 36, 7), 2, 2);
    usePen(painter, 4);
    const QPointF origin(32, 40);
    for (int ray = 0; ray < rays; ++ray) {
        const qreal angle = std::numbers::pi * (ray + 1) / (rays + 1);
        const QPointF direction(-std::cos(angle), -std::sin(angle));
        painter.drawLine(origin + direction * 6, origin + direction * (6 + length));
    }
}

// A triangle pointing right (or left) with its tip at `tipX`.
void triangle(QPainter& painter, qreal tipX, bool right) {
    const qreal baseX = right ? tipX - 16 : tipX + 16;
    useBrush(painter);
    painter.drawPolygon(QPolygonF{{tipX, 32}, {baseX, 20}, {baseX, 44}});
}

// A loudspeaker with `waves` sound waves in front of it.
void speaker(QPainter& painter, int waves) {
    useBrush(painter);
    painter.drawPolygon(QPolygonF{{8, 25}, {18, 25}, {30, 14}, {30, 50}, {18, 39}, {8, 39}});
    usePen(painter, 4);
    for (int wave = 0; wave < waves; ++wave) {
        const qreal radius = 8 + 8 * wave;
        painter.drawArc(QRectF(30 - radius, 32 - radius, 2 * radius, 2 * radius), -45 * 16,
                        90 * 16);
    }
}

void missionControl(QPainter& painter) {
    usePen(painter, 4);
    painter.drawRoundedRect(QRectF(8, 10, 20, 16), 2, 2);
    painter.drawRoundedRect(QRectF(36, 10, 20, 16), 2, 2);
    painter.drawRoundedRect(QRectF(14, 32, 36, 22), 2, 2);
}

void launchpad(QPainter& painter) {
    useBrush(painter);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRoundedRect(QRectF(10 + 16 * column, 10 + 16 * row, 12, 12), 3, 3);
}

using IconPainter = void (*)(QPainter&);

const QHash<QString, IconPainter>& painters() {
    static const QHash<QString, IconPainter> table{
        {"F1Icon", [](QPainter& p) { sun(p, 6, 12, 16); }},
        {"F2Icon", [](QPainter& p) { sun(p, 9, 15, 25); }},
        {"F3Icon", missionControl},
        {"F4Icon", launchpad},
        {"F5Icon", [](QPainter& p) { backlight(p, 3, 8); }},
        {"F6Icon", [](QPainter& p) { backlight(p, 5, 16); }},
        {"F7Icon",
         [](QPainter& p) {
             triangle(p, 14, false);
             triangle(p, 30, false);
         }},
        {"F8Icon",
         [](QPainter& p) {
             triangle(p, 30, true);
             useBrush(p);
             p.drawRect(QRectF(38, 20, 6, 24));
             p.drawRect(QRectF(50, 20, 6, 24));
         }},
        {"F9Icon",
         [](QPainter& p) {
             triangle(p, 34, true);
             triangle(p, 50, true);
         }},
        {"F10Icon", [](QPainter& p) { speaker(p, 0); }},
        {"F11Icon", [](QPainter& p) { speaker(p, 1); }},
        {"F12Icon", [](QPainter& p) { speaker(p, 3); }},
    };
    return table;
}

}  // namespace

QImage functionKeyIcon(const QString& name, int size) {
    const auto painter = painters().constFind(name);
    if (painter == painters().constEnd() || size < 1) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.scale(size / grid, size / grid);
    (*painter)(canvas);
    return image;
}
