#include <QApplication>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/GridWindowController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "platform/Platform.h"
#include "platform/windows/WindowLevel.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

// The grid over a private Xvfb of 1280 x 800 (cells of 128 x 80), shown by the standard-mouse
// manager with the real timers, above a peer spanning root (300, 200) to (700, 500).
class GridOverlayDesktopTest : public ::testing::Test {
  protected:
    GridOverlayDesktopTest() {
        resetModeState();
        auto standard = platform::currentRecord<StandardMouseModel>(services.store);
        standard->gridWidth = 3;
        standard->gridColorSelectedIndex = 5;
    }
    ~GridOverlayDesktopTest() override {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
        discardSharedGridViewController();
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }

    // The colour on screen at a root point, as 0xRRGGBB.
    unsigned long rootPixel(int x, int y) {
        Display* connection = peer.connection();
        XImage* image =
            XGetImage(connection, DefaultRootWindow(connection), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
        if (image) XDestroyImage(image);
        return pixel;
    }

    // Whether `above` is stacked above `below` among the root's children.
    bool stackedAbove(unsigned long above, unsigned long below) {
        Display* connection = peer.connection();
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(connection, DefaultRootWindow(connection), &root, &parent, &children, &count);
        int aboveAt = -1, belowAt = -1;
        for (unsigned i = 0; i < count; ++i) {
            if (children[i] == above) aboveAt = int(i);
            if (children[i] == below) belowAt = int(i);
        }
        if (children) XFree(children);
        return belowAt >= 0 && aboveAt > belowAt;
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    desktop::PeerWindow peer{300, 200, 400, 300};
};

TEST_F(GridOverlayDesktopTest, GridIsUpAboveThePeerAndAClickOnALinePassesToThePeer) {
    const QPointF onLine{384, 350};  // the border between columns C and D
    const QPointF inCell{360, 330};  // inside a cell, clear of its label
    const auto peerColour = rootPixel(360, 330);

    sharedStanderdMouse().showGridWindow();
    const auto windows = platform::windowsTitled(localizedString("GridWindow"));
    ASSERT_EQ(windows.size(), 1);
    QWidget* grid = windows.front();
    ASSERT_TRUE(
        runUntil([&] { return grid->windowHandle() && grid->windowHandle()->isExposed(); }, 2s));
    const QColor red = paletteColor(5);
    ASSERT_TRUE(runUntil([&] { return rootPixel(384, 350) == (red.rgb() & 0xffffff); }, 2s))
        << "the line is drawn on screen";
    EXPECT_EQ(rootPixel(360, 330), peerColour) << "between the lines the peer shows through";
    EXPECT_EQ(platform::windowLevel(grid), 1500);
    EXPECT_TRUE(stackedAbove(grid->winId(), peer.window()));

    for (const auto point : {onLine, inCell}) {
        peer.clear();
        services.poster.mouseDown(platform::MouseButton::Left, point, 1);
        services.poster.mouseUp(platform::MouseButton::Left, point, 1);
        ASSERT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 2; }, 2s));
        EXPECT_TRUE(peer.buttons()[0].press);
        EXPECT_EQ((desktop::RootPoint{peer.buttons()[0].rootX, peer.buttons()[0].rootY}),
                  (desktop::RootPoint{int(point.x()), int(point.y())}));
    }
}

}  // namespace
