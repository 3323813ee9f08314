#include "Screens/hands-free/GridWindowController.h"

#include "Screens/AccessibleInterfaces.h"
#include "Screens/LocalizedString.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"

GridWindowController::GridWindowController() : WindowController(new GridView) {
    windowDidLoad();
    contentViewController_ = new GridViewController(static_cast<GridView*>(window()));
}

void GridWindowController::windowDidLoad() {
    window()->setWindowTitle(localizedString("GridWindow"));
    window()->setAccessibleName("GRID");
    setWindowKind(window(), WindowKind::unread);
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                             Qt::WindowDoesNotAcceptFocus);
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    if (const auto frame = platform::display().mainScreenFrame())
        window()->setGeometry(platform::flippedRect(*frame, frame->height()).toRect());
    platform::setIgnoresMouseEvents(window(), true);
    platform::setWindowLevel(window(), level);
}
