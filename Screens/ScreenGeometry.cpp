#include "Screens/ScreenGeometry.h"

#include "platform/Platform.h"

const QSizeF& screenSize() {
    // Cached per installation of the services: once in the program, once in each test.
    static std::uint64_t measured = 0;
    static QSizeF size;
    if (measured != platform::installGeneration()) {
        measured = platform::installGeneration();
        const auto frame = platform::display().mainScreenFrame();
        size = frame ? frame->size() : QSizeF();
    }
    return size;
}

int dockPosition() {
    const auto visible = platform::display().mainScreenVisibleFrame();
    if (!visible) return DockBottom;
    if (visible->y() != 0) return DockBottom;
    return visible->x() != 0 ? DockLeft : DockRight;
}

double dockSize() {
    auto& display = platform::display();
    const auto frame = display.mainScreenFrame();
    const auto visible = display.mainScreenVisibleFrame();
    if (!frame || !visible) return 0;
    switch (dockPosition()) {
        case DockBottom:
            return visible->y();
        case DockLeft:
            return visible->x();
        default:
            return frame->width() - visible->width();
    }
}
