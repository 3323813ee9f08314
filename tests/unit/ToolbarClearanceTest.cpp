#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include "Screens/SharedObjects.h"
#include "Screens/ToolbarClearance.h"
#include "platform/display/Coordinates.h"
#include "platform/status/Popover.h"
#include "tests/fakes/FakePlatform.h"

namespace {

constexpr QSize toolbarSize(700, 60);
// Between the toolbar and the windows placed beside it.
constexpr int gap = 4;

// The toolbar under (or above) its status icon on the offscreen screen, which the fake display
// describes too.
class ToolbarClearanceTest : public fakes::PlatformTest {
  protected:
    ToolbarClearanceTest() {
        fake.display.frame = fake.display.visibleFrame = QRectF(screen());
        auto* content = new QWidget;
        content->setFixedSize(toolbarSize);
        toolbar.setContentViewController(content);
        toolbarPopover = &toolbar;
    }
    ~ToolbarClearanceTest() override { toolbarPopover = nullptr; }

    static QRect screen() { return QGuiApplication::primaryScreen()->geometry(); }
    static QRect iconAtTheTop() { return {screen().right() - 30, 0, 24, 24}; }
    static QRect iconAtTheBottom() {
        return {screen().right() - 30, screen().bottom() - 23, 24, 24};
    }
    // The free part in the desktop's top-left coordinates.
    static QRect clearArea() {
        return platform::flippedRect(*visibleFrameClearOfToolbar(), screen().height()).toRect();
    }

    platform::Popover toolbar;
};

TEST_F(ToolbarClearanceTest, TheFreePartIsTheLargerSideOfTheToolbarShownOrNot) {
    EXPECT_EQ(clearArea(), screen()) << "before the toolbar's first show the whole screen";

    toolbar.show(iconAtTheTop());
    const QRect top = toolbar.window()->geometry();
    EXPECT_EQ(clearArea(), QRect(QPoint(0, top.bottom() + 1 + gap), screen().bottomRight()));
    toolbar.performClose();
    EXPECT_EQ(clearArea(), QRect(QPoint(0, top.bottom() + 1 + gap), screen().bottomRight()))
        << "closed, it opens there again from its icon";

    toolbar.show(iconAtTheBottom());
    const QRect bottom = toolbar.window()->geometry();
    EXPECT_EQ(clearArea(), QRect(QPoint(0, 0), QPoint(screen().right(), bottom.top() - 1 - gap)));
}

TEST_F(ToolbarClearanceTest, WindowsMoveTheLeastToLieClearOfTheToolbar) {
    toolbar.show(iconAtTheTop());
    const int below = toolbar.window()->geometry().bottom() + 1 + gap;
    struct Case {
        const char* name;
        QRect placed;
        QRect moved;  // the frame after the move
    };
    const Case cases[] = {
        {"under the toolbar", {100, 0, 400, 300}, {100, below, 400, 300}},
        {"partly under it", {50, below - 10, 400, 300}, {50, below, 400, 300}},
        {"clear of it", {50, below + 10, 400, 300}, {50, below + 10, 400, 300}},
        {"off the bottom",
         {50, screen().bottom() - 100, 400, 300},
         {50, screen().bottom() - 299, 400, 300}},
        {"taller than the free part: its title bar stays in reach",
         {0, 0, 400, screen().height()},
         {0, below, 400, screen().height()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.setGeometry(c.placed);
        moveClearOfToolbar(&window);
        EXPECT_EQ(window.frameGeometry(), c.moved);
    }
    QWidget dialog;
    dialog.resize(400, 200);
    centreClearOfToolbar(&dialog);
    const QRect area = clearArea();
    EXPECT_EQ(dialog.frameGeometry().center().y(), area.center().y());
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
}

}  // namespace
