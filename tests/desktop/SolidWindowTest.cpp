#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/windows/X11SolidWindows.h"
#include "platform/x11/OwnXWindows.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/ShapeWatch.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using namespace std::chrono_literals;

constexpr unsigned long red = 0xff0000, white = 0xffffff;

// A solid window over a peer spanning root (300, 200) to (700, 500) on a private Xvfb with no
// window manager and no compositor; its owner is a small window of the program's at the
// top-left corner.
class SolidWindowTest : public ::testing::Test {
  protected:
    SolidWindowTest() {
        owner->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        owner->setGeometry(0, 0, 100, 100);
        owner->show();
        EXPECT_TRUE(runUntil([&] { return owner->windowHandle()->isExposed(); }, 2s));
        solid->setColor(Qt::red);
        solid->setGeometry(QRectF(300, 200, 400, 300));
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }
    // The program's own window beside Qt's, while it is mapped.
    desktop::XValue shownWindow() const {
        for (const auto child : user.children(user.root()))
            if (const auto state = user.state(child);
                state && state->viewable && platform::own_x_windows::contains(child))
                return child;
        return 0;
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    platform::X11SolidWindows solidWindows;
    desktop::PeerWindow peer{300, 200, 400, 300};
    desktop::DesktopClient user;
    std::unique_ptr<QWidget> owner = std::make_unique<QWidget>();
    std::unique_ptr<platform::SolidWindow> solid = solidWindows.make(owner.get());
};

// Each new shape shows in the colour at once and nothing of the old one stays; a click on it
// reaches the peer below.
TEST_F(SolidWindowTest, ShowsItsShapeInItsColourAndLetsClicksThrough) {
    solid->setShown(true);
    EXPECT_TRUE(runUntil([&] { return user.screenPixel(500, 350) == red; }, 2s))
        << "the whole area until a shape is set";

    // Two bands, in the area's points.
    solid->setShape(QRegion(10, 10, 50, 20) + QRegion(100, 30, 20, 200));
    EXPECT_TRUE(runUntil([&] { return user.screenPixel(500, 350) == white; }, 2s));
    for (const QPoint at : {QPoint(311, 211), QPoint(359, 229), QPoint(410, 300)})
        EXPECT_EQ(user.screenPixel(at.x(), at.y()), red) << at.x() << ", " << at.y();
    for (const QPoint at : {QPoint(309, 211), QPoint(360, 229), QPoint(420, 300)})
        EXPECT_EQ(user.screenPixel(at.x(), at.y()), white) << at.x() << ", " << at.y();

    solid->setShape(QRegion(200, 100, 30, 30));
    EXPECT_TRUE(runUntil([&] { return user.screenPixel(515, 315) == red; }, 2s));
    EXPECT_EQ(user.screenPixel(320, 220), white) << "the old shape stayed";
    EXPECT_EQ(user.screenPixel(410, 300), white) << "the old shape stayed";

    user.click(515, 315);
    EXPECT_TRUE(peer.waitFor([&] { return !peer.buttons().empty(); }, 2s))
        << "the click did not pass through";
}

// Following the pointer, it takes its shape wherever the pointer goes while the program's main
// thread handles no event at all, and it stops once a shape is set.
TEST_F(SolidWindowTest, FollowsThePointerWithoutTheMainThread) {
    solid->setShown(true);
    ASSERT_TRUE(runUntil([&] { return shownWindow() != 0; }, 2s));
    // A square of 20 points right of and below the pointer.
    solid->followPointer(QRegion(5, 5, 20, 20));
    // Only the square shows, the whole area no longer.
    const auto squareAt = [&](int x, int y) {
        return desktop::eventually(
            [&] {
                return user.screenPixel(x + 10, y + 10) == red &&
                       user.screenPixel(x + 30, y + 30) == white &&
                       user.screenPixel(x - 5, y - 5) != red;
            },
            2s);
    };
    user.move(400, 300);
    EXPECT_TRUE(squareAt(400, 300));
    user.move(600, 400);
    EXPECT_TRUE(squareAt(600, 400)) << "it did not follow";
    EXPECT_EQ(user.screenPixel(410, 310), white) << "the old shape stayed";

    solid->stopFollowing();
    user.move(450, 250);
    runUntil([] { return false; }, 300ms);
    EXPECT_EQ(user.screenPixel(610, 410), red) << "it did not stay where it was";
    EXPECT_EQ(user.screenPixel(460, 260), white) << "it followed after it was stopped";

    solid->followPointer(QRegion(5, 5, 20, 20));
    EXPECT_TRUE(squareAt(450, 250)) << "it did not follow again";
    solid->setShape(QRegion(0, 0, 10, 10));
    EXPECT_TRUE(runUntil([&] { return user.screenPixel(305, 205) == red; }, 2s));
    user.move(500, 350);
    runUntil([] { return false; }, 300ms);
    EXPECT_EQ(user.screenPixel(510, 360), white) << "it followed after a shape was set";
}

// A pointer that reports far more often than a screen shows reshapes it no more than a hundred
// times a second, and its last place still shows.
TEST_F(SolidWindowTest, AFastPointerReshapesItAHundredTimesASecondAtMostAndEndsWhereItStopped) {
    solid->setShown(true);
    ASSERT_TRUE(runUntil([&] { return shownWindow() != 0; }, 2s));
    desktop::ShapeWatch shapes(shownWindow());
    solid->followPointer(QRegion(0, 0, 10, 10));
    user.move(320, 220);
    ASSERT_TRUE(desktop::eventually([&] { return user.screenPixel(325, 225) == red; }, 2s));

    const int before = shapes.changes();
    const auto start = std::chrono::steady_clock::now();
    for (int x = 321; x <= 620; ++x) user.move(x, 220 + (x - 320) / 2);
    EXPECT_TRUE(desktop::eventually([&] { return user.screenPixel(625, 375) == red; }, 2s))
        << "the last place did not show";
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start) /
                        10ms;
    EXPECT_LE(shapes.changes() - before, tenths + 2) << "300 moves in " << tenths * 10 << " ms";
}

// It lies directly under its owner, also after the owner is raised, and shows only while the
// owner does.
TEST_F(SolidWindowTest, StaysDirectlyUnderItsOwnerAndShowsOnlyWithIt) {
    solid->setShown(true);
    const auto window = shownWindow();
    ASSERT_TRUE(window);
    const auto below = [&](desktop::XValue upper) {
        const auto stack = user.children(user.root());
        const auto at = std::find(stack.begin(), stack.end(), upper);
        return at == stack.begin() || at == stack.end() ? 0 : *(at - 1);
    };
    EXPECT_EQ(below(owner->winId()), window);
    desktop::PeerWindow later{0, 0, 50, 50};
    owner->raise();
    EXPECT_TRUE(runUntil([&] { return below(owner->winId()) == window; }, 2s));

    owner->hide();
    EXPECT_TRUE(runUntil([&] { return !shownWindow(); }, 2s)) << "shown without its owner";
    owner->show();
    EXPECT_TRUE(runUntil([&] { return shownWindow() == window; }, 2s));
    solid->setShown(false);
    EXPECT_TRUE(runUntil([&] { return !shownWindow(); }, 2s));
}

}  // namespace
