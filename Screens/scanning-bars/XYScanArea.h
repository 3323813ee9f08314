#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where the XY bars sweep, in window coordinates with the origin at the bottom left: the whole
// window, or the on-screen keyboard with 20 points beyond its right and top edges.
struct XYScanArea {
    double left = 0;
    double lower = 0;
    double upper = 0;
    double right = 0;
    // Length of the horizontal bar and height of the vertical bar.
    double barLength = 0;
    double barHeight = 0;
    // Where a scan starts over again when the keyboard comes or goes: the keyboard's left
    // edge at its top edge, or the window's top-left corner.
    QPointF origin;
    bool overKeyboard = false;

    // `keyboard`: the keyboard window's frame (origin at the bottom left) while it is shown.
    static XYScanArea of(QSizeF window, const std::optional<QRectF>& keyboard);
};

// The keyboard's frame while it is shown: `keyboardWindowOrigin` with the hub's keyboard size.
std::optional<QRectF> shownKeyboardFrame();
