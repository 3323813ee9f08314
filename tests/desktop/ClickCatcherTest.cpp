#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using namespace std::chrono_literals;

// A small painted window of the program's at the top-left corner, counting the presses it
// receives.
class Owner : public QWidget {
  public:
    explicit Owner(bool managed = false) {
        setWindowFlags(managed
                           ? Qt::Window | Qt::FramelessWindowHint
                           : Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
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
        catcher->onButtonPress([this](const platform::CaughtButton& press) {
            caught.push_back(press.position);
            buttons.push_back(press.button);
        });
        EXPECT_TRUE(runUntil([&] { return owner->windowHandle()->isExposed(); }, 2s));
    }

    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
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
    std::vector<QPointF> caught;
    std::vector<Qt::MouseButton> buttons;
};

TEST_F(ClickCatcherTest, CatchesClicksOverItsAreaAndTellsWhere) {
    catcher->setCatching(true);
    click(500, 350);
    EXPECT_TRUE(peer.buttons().empty());
    EXPECT_EQ(caught, std::vector<QPointF>{QPointF(500, 350)});
    EXPECT_EQ(buttons.front(), Qt::LeftButton);

    click(20, 20);
    EXPECT_EQ(owner->presses, 1) << "the owner, above it, takes its own clicks";
    EXPECT_EQ(caught.size(), 1u);

    catcher->setCatching(false);
    click(500, 350);
    EXPECT_EQ(peer.buttons().size(), 2u) << "let through";
    EXPECT_EQ(caught.size(), 1u);
}

// Its opening lets clicks through at that one pixel only, while it is open.
TEST_F(ClickCatcherTest, AnOpeningPassesClicksAtItsPointAlone) {
    catcher->setCatching(true);
    catcher->setOpening(QPointF(500, 350));
    click(500, 350);
    EXPECT_EQ(peer.buttons().size(), 2u) << "let through at the opening";
    for (const auto& [x, y] : {std::pair{501, 350}, std::pair{500, 349}, std::pair{499, 351}})
        click(x, y);
    EXPECT_EQ(caught.size(), 3u) << "caught beside it";

    catcher->setOpening(std::nullopt);
    click(500, 350);
    EXPECT_EQ(peer.buttons().size(), 2u);
    EXPECT_EQ(caught.size(), 4u) << "caught once it is closed";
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

// A window manager puts a managed owner into a frame of its own: the catcher stacks under the
// frame, and the owner still takes its own clicks.
TEST_F(ClickCatcherTest, UnderAWindowManagerItStaysUnderTheOwnersFrame) {
    // The manager runs its start-up command once it manages windows.
    const auto ready =
        std::filesystem::temp_directory_path() / ("click-catcher-wm-" + std::to_string(getpid()));
    std::filesystem::remove(ready);
    desktop::ChildProcess manager(
        {"openbox", "--sm-disable", "--startup", "touch " + ready.string()});
    ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(ready); }, 5s));
    std::filesystem::remove(ready);
    Owner managed(true);
    managed.move(800, 550);  // clear of the peer and the other owner
    managed.show();
    ASSERT_TRUE(runUntil([&] { return managed.windowHandle()->isExposed(); }, 5s));
    const auto client = desktop::XValue(managed.winId());
    // The root's child that holds the client, and the window directly under it.
    const auto frameAndBelow = [&]() -> std::pair<desktop::XValue, desktop::XValue> {
        const auto stack = user.children(user.root());
        for (std::size_t i = 0; i < stack.size(); ++i) {
            std::vector<desktop::XValue> level{stack[i]};
            for (int depth = 0; depth < 3 && !level.empty(); ++depth) {
                if (std::find(level.begin(), level.end(), client) != level.end())
                    return {stack[i], i > 0 ? stack[i - 1] : 0};
                std::vector<desktop::XValue> next;
                for (const auto w : level)
                    for (const auto c : user.children(w)) next.push_back(c);
                level = next;
            }
        }
        return {0, 0};
    };
    ASSERT_TRUE(runUntil(
        [&] {
            const auto frame = frameAndBelow().first;
            return frame != 0 && frame != client;
        },
        5s))
        << "no frame";

    auto managedCatcher = catchers.make(&managed);
    managedCatcher->setGeometry(QRect(0, 0, 1280, 800));
    managedCatcher->setCatching(true);
    run(200ms);
    const auto below = user.state(frameAndBelow().second);
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->viewable && below->overrideRedirect &&
                below->frame == (desktop::Frame{0, 0, 1280, 800}));

    const QPoint centre = managed.mapToGlobal(managed.rect().center());
    click(centre.x(), centre.y());
    EXPECT_EQ(managed.presses, 1);
}

}  // namespace
