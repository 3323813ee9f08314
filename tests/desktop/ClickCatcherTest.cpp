#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A small painted window of the program's at the top-left corner, counting the presses it
// receives.
class Owner : public QWidget {
  public:
    Owner() {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
        setGeometry(0, 0, 100, 100);
    }
    int presses = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A catcher over the whole 1280 x 800 screen of a private Xvfb with no window manager and no
// compositor, its owner in a corner, and a peer beneath spanning root (300, 200) to (700, 500).
class ClickCatcherTest : public ::testing::Test {
  protected:
    ClickCatcherTest() {
        owner->show();
        catcher->setGeometry(QRect(0, 0, 1280, 800));
        catcher->onButtonPress([this](QPoint p) { caught.push_back(p); });
        EXPECT_TRUE(runUntil([&] { return owner->windowHandle()->isExposed(); }, 2s));
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
            peer.pump();
            if (done()) return true;
        }
        return false;
    }
    void run(std::chrono::milliseconds time) {
        runUntil([] { return false; }, time);
    }
    // A click of the user's, and time for whoever receives it.
    void click(int x, int y) {
        user.click(x, y);
        run(200ms);
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    platform::X11ClickCatchers catchers;
    desktop::PeerWindow peer{300, 200, 400, 300};
    desktop::DesktopClient user;
    std::unique_ptr<Owner> owner = std::make_unique<Owner>();
    std::unique_ptr<platform::ClickCatcher> catcher = catchers.make(owner.get());
    std::vector<QPoint> caught;
};

TEST_F(ClickCatcherTest, CatchesClicksOverItsAreaAndTellsWhere) {
    catcher->setCatching(true);
    click(500, 350);
    EXPECT_TRUE(peer.buttons().empty());
    EXPECT_EQ(caught, std::vector<QPoint>{QPoint(500, 350)});

    click(20, 20);
    EXPECT_EQ(owner->presses, 1) << "the owner, above it, takes its own clicks";
    EXPECT_EQ(caught.size(), 1u);

    catcher->setCatching(false);
    click(500, 350);
    EXPECT_EQ(peer.buttons().size(), 2u) << "let through";
    EXPECT_EQ(caught.size(), 1u);
}

TEST_F(ClickCatcherTest, CatchesOnlyWhileItsOwnerIsShown) {
    catcher->setCatching(true);
    owner->hide();
    click(500, 350);
    EXPECT_EQ(peer.buttons().size(), 2u);

    peer.clear();
    owner->show();
    click(500, 350);
    EXPECT_TRUE(peer.buttons().empty());
    EXPECT_EQ(caught.size(), 1u);
}

TEST_F(ClickCatcherTest, PaintsNothing) {
    catcher->setCatching(true);
    run(200ms);
    for (const QPoint p : {QPoint(301, 201), QPoint(500, 350), QPoint(698, 498)})
        EXPECT_EQ(user.screenPixel(p.x(), p.y()), 0xffffffu) << "the peer's white";
}

}  // namespace
