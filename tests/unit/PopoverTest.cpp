#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/status/Popover.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using platform::EventType;
using platform::InputEvent;

// Content that takes its size only when it comes on screen, as the toolbar does.
class SizedOnShow : public QWidget {
  public:
    explicit SizedOnShow(QSize size) : size_(size) {}

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        setFixedSize(size_);
    }

  private:
    QSize size_;
};

class PopoverTest : public fakes::PlatformTest {
  protected:
    static QRect screen() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    static InputEvent press(EventType type) {
        InputEvent event;
        event.type = type;
        return event;
    }
    platform::Popover popover;
};

TEST_F(PopoverTest, ThePanelLiesWhollyOnScreenAtTheSizeItsContentTakesOnShowing) {
    const QRect area = screen();
    struct Case {
        const char* name;
        QRect anchor;
        QSize size;
    };
    const Case cases[] = {
        {"icon near the right edge, panel nearly screen wide", QRect(area.right() - 20, 0, 20, 20),
         QSize(area.width() - 20, 60)},
        {"icon at the left edge", QRect(0, 0, 20, 20), QSize(300, 60)},
        {"icon at the bottom", QRect(area.center().x(), area.bottom() - 20, 20, 20),
         QSize(300, 60)},
        {"no icon", QRect(), QSize(area.width() - 20, 60)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        popover.setContentViewController(new SizedOnShow(c.size));
        popover.performClose();
        popover.show(c.anchor);
        const QRect frame = popover.window()->geometry();
        EXPECT_EQ(frame.size(), c.size);
        EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width();
        if (c.anchor.isValid())
            EXPECT_TRUE(frame.bottom() < c.anchor.top() || frame.top() > c.anchor.bottom())
                << "the panel covers its icon";
    }
}

// Only the program closes the panel: clicks anywhere leave it shown, and a pinned panel stays
// even when the program closes it.
TEST_F(PopoverTest, ClicksLeaveThePanelShownAndOnlyAnUnpinnedCloseHidesIt) {
    popover.setContentViewController(new SizedOnShow(QSize(200, 60)));
    popover.show(QRect());
    ASSERT_TRUE(popover.isShown());
    for (const auto type : {EventType::LeftMouseDown, EventType::RightMouseDown})
        fake.eventMonitors.emitGlobal(press(type));
    EXPECT_TRUE(popover.isShown());
    EXPECT_TRUE(fake.eventMonitors.globalMonitors.empty()) << "the panel watches the clicks";

    popover.setPinned(true);
    popover.performClose();
    EXPECT_TRUE(popover.isShown());
    popover.setPinned(false);
    popover.performClose();
    EXPECT_FALSE(popover.isShown());
}

TEST_F(PopoverTest, ThePanelNeverTakesTheFocus) {
    popover.setContentViewController(new SizedOnShow(QSize(200, 60)));
    popover.show(QRect());
    auto* window = popover.window();
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_TRUE(window->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(QGuiApplication::focusWindow(), nullptr);
}

}  // namespace
