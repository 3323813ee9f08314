#pragma once

#include <QPoint>

typedef struct _XDisplay Display;

namespace platform {

// Questions to the X server that the input backends share, each on the connection given.

// Where the pointer is: one round trip.
struct PointerQuery {
    // On the root window, in device pixels.
    QPoint root;
    // The top-level window under it, or 0.
    unsigned long child = 0;
    // False while the pointer is on another screen than the display's default one.
    bool onScreen = false;
    // Whether a button is down as the server has processed input so far.
    bool buttonHeld = false;
};
PointerQuery queryPointer(::Display* display);

// Whether the server has XInput at `minor` (of version 2) or later; `opcode` is its major opcode.
bool hasXInput2(::Display* display, int minor, int& opcode);

}  // namespace platform
