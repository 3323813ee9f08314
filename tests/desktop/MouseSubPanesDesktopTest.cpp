#include <QApplication>
#include <QCheckBox>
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
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/ShowGridView.h"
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

// The standard-mouse pane beside the grid it opens, on a private Xvfb of 1280 x 800 (cells of
// 128 x 80); the peer's window lies under the cells that the test reads.
class MouseSubPanesDesktopTest : public ::testing::Test {
  protected:
    MouseSubPanesDesktopTest() {
        resetModeState();
        auto standard = platform::currentRecord<StandardMouseModel>(services.store);
        standard->gridWidth = 1;
        standard->gridColorSelectedIndex = 5;
    }
    ~MouseSubPanesDesktopTest() override {
        pane.reset();
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
        discardSharedGridViewController();
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    bool isRed(int x, int y) {
        Display* connection = peer.connection();
        XImage* image =
            XGetImage(connection, DefaultRootWindow(connection), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
        if (image) XDestroyImage(image);
        return pixel == (paletteColor(5).rgb() & 0xffffff);
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    desktop::RealServices services;
    desktop::PeerWindow peer{300, 200, 400, 300};
    std::unique_ptr<ShowGridView> pane;
};

TEST_F(MouseSubPanesDesktopTest, AGridWidthStepRedrawsTheOpenGridAtTheNewWidth) {
    pane = std::make_unique<ShowGridView>();
    pane->setAttribute(Qt::WA_ShowWithoutActivating);
    pane->setGeometry(800, 0, 450, 600);
    pane->show();
    findControl<QCheckBox>(pane.get(), ShowGridView::GridBox)->click();
    const auto windows = platform::windowsTitled(localizedString("GridWindow"));
    ASSERT_EQ(windows.size(), 1);
    QWidget* grid = windows.front();
    // Cell D starts at x 384: at width 1 only its first column is the line's.
    ASSERT_TRUE(runUntil([&] { return grid->windowHandle() && isRed(384, 330); }, 2s));
    EXPECT_FALSE(isRed(387, 330));
    for (int i = 0; i < 4; ++i) pane->UpDownAction(201);
    EXPECT_TRUE(runUntil([&] { return isRed(387, 330) && isRed(388, 330); }, 2s))
        << "the grid is drawn again five pixels wide";
    EXPECT_FALSE(isRed(390, 330));
    EXPECT_EQ(platform::windowsTitled(localizedString("GridWindow")).size(), 1);
}

}  // namespace
