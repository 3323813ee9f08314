#include "platform/x11/QtXDisplay.h"

#include <QGuiApplication>

namespace platform {

::Display* qtXDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

}  // namespace platform
