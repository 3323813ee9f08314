#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/windows/X11RetainedContents.h"
#include "platform/windows/X11SolidWindows.h"
#include "platform/x11/QtXDisplay.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/EventCounter.h"

#include <X11/Xlib.h>
// Xlib's event-type macro would shadow Qt's event type below.
#undef Expose

namespace {

using namespace std::chrono_literals;
using desktop::runEventsUntil;

constexpr unsigned long red = 0xff0000, blue = 0x0000ff;

// Program windows on a private Xvfb with no window manager and no compositor.
class RetainedContentsTest : public ::testing::Test {
  protected:
    static std::unique_ptr<QWidget> shown(const QRect& geometry, const QColor& color) {
        auto window = std::make_unique<QWidget>();
        window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        window->setAutoFillBackground(true);
        window->setPalette(QPalette(color));
        window->setGeometry(geometry);
        window->show();
        EXPECT_TRUE(runEventsUntil([&] { return window->windowHandle()->isExposed(); }, 2s));
        return window;
    }
    static int backingStore(const QWidget& window) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(platform::qtXDisplay(), window.winId(), &attributes);
        return attributes.backing_store;
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    platform::X11RetainedContents retained;
    platform::X11SolidWindows solidWindows;
    desktop::DesktopClient user;
};

// A bar of an overlay moved across a window of the program uncovers it as it was, and the
// program hears of no exposure for it.
TEST_F(RetainedContentsTest, ABarMovedAcrossAWindowUncoversItWithoutAnExposure) {
    const auto window = shown({300, 200, 400, 300}, Qt::blue);
    const auto overlay = shown({0, 0, 10, 10}, Qt::black);  // stacked over the window
    // On a loaded machine the exposures of the windows' own mapping can come late.
    runEventsUntil([] { return false; }, 300ms);
    const fakes::EventCounter exposures(window->windowHandle(), QEvent::Expose);
    const auto bar = solidWindows.make(overlay.get());
    bar->setColor(Qt::red);
    bar->setGeometry(QRectF(0, 0, 1280, 800));
    bar->setShown(true);
    for (int x = 330; x < 690; x += 20) {
        bar->setShape(QRegion(x, 0, 3, 800));
        ASSERT_TRUE(runEventsUntil([&] { return user.screenPixel(x + 1, 350) == red; }, 5s));
        EXPECT_EQ(user.screenPixel(x - 19, 350), blue) << "uncovered at " << x - 20;
    }
    runEventsUntil([] { return false; }, 200ms);
    EXPECT_EQ(exposures.count, 0);
}

// The overlays, which cover the screen, are left to repaint: the server keeps no screen-sized
// image for them.
TEST_F(RetainedContentsTest, OnlyWindowsSmallerThanTheScreenAreKept) {
    const auto window = shown({300, 200, 400, 300}, Qt::blue);
    const auto overlay = shown({0, 0, 1280, 800}, Qt::black);
    EXPECT_EQ(backingStore(*window), WhenMapped);
    EXPECT_EQ(backingStore(*overlay), NotUseful);
}

}  // namespace
