#include "Screens/Icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Screens/ThemeColors.h"

namespace {

// Every image is drawn on a 64 x 64 grid and scaled to the asked size.
constexpr qreal grid = 64;

// The colour a glyph is drawn in and how much bolder than normal its strokes are.
struct Ink {
    QColor color;
    qreal weight = 1;
};

using Glyph = void (*)(QPainter&, const Ink&);
using Painter = std::function<void(QPainter&)>;

const QColor activeColor(22, 150, 70);
const QColor inactiveColor(128, 128, 128);

void usePen(QPainter& painter, const Ink& ink, qreal width) {
    QPen pen(ink.color, width * ink.weight);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
}

void useBrush(QPainter& painter, const Ink& ink) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink.color);
}

void dot(QPainter& painter, const Ink& ink, QPointF centre, qreal radius) {
    useBrush(painter, ink);
    painter.drawEllipse(centre, radius * ink.weight, radius * ink.weight);
}

QRectF around(QPointF centre, qreal radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// A head between two arrows: the pointer follows the head's movement.
void handsFreeGlyph(QPainter& painter, const Ink& ink) {
    usePen(painter, ink, 5.5);
    painter.drawEllipse(QRectF(21, 9, 22, 26));
    QPainterPath shoulders;
    shoulders.moveTo(12, 58);
    shoulders.cubicTo(13, 44, 22, 40, 32, 40);
    shoulders.cubicTo(42, 40, 51, 44, 52, 58);
    painter.drawPath(shoulders);
    useBrush(painter, ink);
    painter.drawPolygon(QPolygonF{{2, 22}, {13, 12}, {13, 32}});
    painter.drawPolygon(QPolygonF{{62, 22}, {51, 12}, {51, 32}});
}

// A crosshair: the two scanning bars meeting in a ring.
void xyGlyph(QPainter& painter, const Ink& ink) {
    usePen(painter, ink, 7);
    for (auto [from, to] : {std::pair<QPointF, QPointF>{{5, 32}, {19, 32}},
                            {{45, 32}, {59, 32}},
                            {{32, 5}, {32, 19}},
                            {{32, 45}, {32, 59}}})
        painter.drawLine(from, to);
    usePen(painter, ink, 5);
    painter.drawEllipse(around({32, 32}, 14));
}

// A radar screen with its beam sweeping and one echo.
void radarGlyph(QPainter& painter, const Ink& ink) {
    const QPointF centre(32, 32);
    usePen(painter, ink, 5);
    painter.drawEllipse(around(centre, 26));
    useBrush(painter, ink);
    painter.drawPie(around(centre, 24), 45 * 16, 40 * 16);
    usePen(painter, ink, 5);
    const qreal beam = 45 * M_PI / 180;
    painter.drawLine(centre, centre + QPointF(24 * std::cos(beam), -24 * std::sin(beam)));
    dot(painter, ink, centre, 4.5);
    dot(painter, ink, {20, 43}, 4.5);
}

void microphoneGlyph(QPainter& painter, const Ink& ink) {
    useBrush(painter, ink);
    painter.drawRoundedRect(QRectF(22, 4, 20, 34), 10, 10);
    usePen(painter, ink, 5);
    painter.drawArc(QRectF(12, 12, 40, 36), 180 * 16, 180 * 16);
    painter.drawLine(QPointF(32, 48), QPointF(32, 57));
    painter.drawLine(QPointF(20, 58), QPointF(44, 58));
}

// A loudspeaker sending out sound waves.
void speakerGlyph(QPainter& painter, const Ink& ink) {
    useBrush(painter, ink);
    painter.drawPolygon(QPolygonF{{4, 23}, {16, 23}, {31, 9}, {31, 55}, {16, 41}, {4, 41}});
    usePen(painter, ink, 5);
    const QPointF centre(28, 32);
    painter.drawArc(around(centre, 13), -45 * 16, 90 * 16);
    painter.drawArc(around(centre, 25), -45 * 16, 90 * 16);
}

// A keyboard body with its keys cut out.
void keyboardGlyph(QPainter& painter, const Ink& ink) {
    QPainterPath body;
    body.addRoundedRect(QRectF(3, 13, 58, 38), 7, 7);
    for (qreal y : {19.0, 29.0})
        for (qreal x : {10.0, 22.0, 34.0, 46.0}) body.addRect(QRectF(x, y, 8, 6));
    body.addRect(QRectF(17, 39, 30, 6));
    body.setFillRule(Qt::OddEvenFill);
    useBrush(painter, ink);
    painter.drawPath(body);
}

// A gear with eight teeth and a hole.
void gearGlyph(QPainter& painter, const Ink& ink) {
    constexpr int teeth = 8;
    constexpr qreal outer = 29, root = 21, hole = 9;
    QPolygonF rim;
    for (int i = 0; i < teeth; ++i) {
        const qreal step = 2 * M_PI / teeth, mid = i * step;
        const std::pair<qreal, qreal> corners[] = {{mid - 0.30 * step, root},
                                                   {mid - 0.17 * step, outer},
                                                   {mid + 0.17 * step, outer},
                                                   {mid + 0.30 * step, root}};
        for (auto [angle, radius] : corners)
            rim << QPointF(32 + radius * std::cos(angle), 32 + radius * std::sin(angle));
    }
    QPainterPath gear;
    gear.addPolygon(rim);
    gear.closeSubpath();
    gear.addEllipse(QPointF(32, 32), hole, hole);
    gear.setFillRule(Qt::OddEvenFill);
    useBrush(painter, ink);
    painter.drawPath(gear);
}

void helpGlyph(QPainter& painter, const Ink& ink) {
    usePen(painter, ink, 5);
    painter.drawEllipse(around({32, 32}, 27));
    usePen(painter, ink, 6);
    QPainterPath hook;
    const QRectF curl = around({32, 25}, 9);
    hook.arcMoveTo(curl, 160);
    hook.arcTo(curl, 160, -230);
    hook.lineTo(32, 38);
    painter.drawPath(hook);
    dot(painter, ink, {32, 47.5}, 3.8);
}

// The power symbol: closing quits the program.
void powerGlyph(QPainter& painter, const Ink& ink) {
    usePen(painter, ink, 6);
    painter.drawArc(around({32, 35}, 22), 125 * 16, 290 * 16);
    painter.drawLine(QPointF(32, 7), QPointF(32, 31));
}

// A pointer arrow on the theme's blue disc.
void paintMainIcon(QPainter& painter) {
    useBrush(painter, {themeBlueColor()});
    painter.drawEllipse(around({32, 32}, 30));
    QPen outline(Qt::white, 2);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(Qt::white);
    painter.drawPolygon(
        QPolygonF{{23, 12}, {23, 48}, {31, 40}, {37, 53}, {43, 50}, {37, 38}, {48, 37}});
}

Painter shape(Glyph glyph) {
    return [glyph](QPainter& painter) { glyph(painter, {Qt::black}); };
}

// Status glyphs sit inside a rounded square, a little smaller and bolder than on the toolbar.
void drawFramed(QPainter& painter, Glyph glyph, const Ink& ink) {
    painter.save();
    painter.translate(32, 32);
    painter.scale(0.68, 0.68);
    painter.translate(-32, -32);
    glyph(painter, ink);
    painter.restore();
}

// On: the glyph in white on a filled square.
Painter active(Glyph glyph) {
    return [glyph](QPainter& painter) {
        useBrush(painter, {activeColor});
        painter.drawRoundedRect(QRectF(2, 2, 60, 60), 13, 13);
        drawFramed(painter, glyph, {Qt::white, 1.4});
    };
}

// Off: the glyph in grey inside an empty square, so it differs by fill as well as colour.
Painter inactive(Glyph glyph) {
    return [glyph](QPainter& painter) {
        usePen(painter, {inactiveColor}, 4);
        painter.drawRoundedRect(QRectF(4, 4, 56, 56), 11, 11);
        drawFramed(painter, glyph, {inactiveColor, 1.4});
    };
}

struct IconEntry {
    QString name;
    Painter paint;
};

const std::vector<IconEntry>& icons() {
    static const std::vector<IconEntry> table{
        {"handsFreeMode", shape(handsFreeGlyph)},
        {"xyMode", shape(xyGlyph)},
        {"radarMode", shape(radarGlyph)},
        {"microphone", shape(microphoneGlyph)},
        {"speechOver", shape(speakerGlyph)},
        {"keyboard", shape(keyboardGlyph)},
        {"setting", shape(gearGlyph)},
        {"help", shape(helpGlyph)},
        {"close", shape(powerGlyph)},
        {"StatusBarButtonImage", paintMainIcon},
        {"toolBarXYModeActive", active(xyGlyph)},
        {"toolBarXYModeDeactive", inactive(xyGlyph)},
        {"toolBarRadarModeActive", active(radarGlyph)},
        {"toolBarRadarModeDeactive", inactive(radarGlyph)},
        {"toolBarHandFreeModeActive", active(handsFreeGlyph)},
        {"toolBarHandFreeModeDeactive", inactive(handsFreeGlyph)},
        {"toolBarVoiceActive", active(microphoneGlyph)},
        {"toolBarVoiceDeactive", inactive(microphoneGlyph)},
        {"toolBarSpeechActive", active(speakerGlyph)},
        {"toolBarSpeechDeactive", inactive(speakerGlyph)},
        {"toolBarKeyboardActive", active(keyboardGlyph)},
        {"toolBarKeyboardDeactive", inactive(keyboardGlyph)},
    };
    return table;
}

}  // namespace

QImage iconNamed(const QString& name, int size) {
    if (size < 1) return {};
    const auto& table = icons();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [&](const IconEntry& icon) { return icon.name == name; });
    if (entry == table.end()) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / grid, size / grid);
    entry->paint(painter);
    return image;
}

QStringList iconNames() {
    QStringList names;
    for (const auto& icon : icons()) names << icon.name;
    return names;
}
