#include "platform/x11/QtXDisplay.h"

#include <QGuiApplication>

namespace platform {

namespace {

QNativeInterface::QX11Application* qtX11() {
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

}  // namespace

::Display* qtXDisplay() {
    auto* x11 = qtX11();
    return x11 ? x11->display() : nullptr;
}

xcb_connection_t* qtXConnection() {
    auto* x11 = qtX11();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace platform
