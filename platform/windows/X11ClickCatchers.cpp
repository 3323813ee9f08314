#include "platform/windows/X11ClickCatchers.h"

#include "platform/windows/X11ClickCatcher.h"
#include "platform/x11/QtXDisplay.h"

namespace platform {

X11ClickCatchers::X11ClickCatchers() : display_(qtXDisplay()) {}

std::unique_ptr<ClickCatcher> X11ClickCatchers::make(QWidget* owner) {
    return std::make_unique<X11ClickCatcher>(display_, owner);
}

}  // namespace platform
