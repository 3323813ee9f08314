#include "platform/windows/X11SolidWindows.h"

#include "platform/windows/X11SolidWindow.h"
#include "platform/x11/QtXDisplay.h"

namespace platform {

std::unique_ptr<SolidWindow> X11SolidWindows::make(QWidget* owner) {
    return std::make_unique<X11SolidWindow>(qtXDisplay(), owner);
}

}  // namespace platform
