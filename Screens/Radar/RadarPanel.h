#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "platform/input/ClickCounter.h"
#include "platform/input/EventPoster.h"
#include "platform/windows/ClickCatcher.h"

// The radar window: over the whole main screen, cut to the click ring, never focused. It takes
// every click on the screen: those on the ring and, through an input-only catcher under it, all
// the others, which its shape lets through. Presses from both are counted as the desktop counts
// double clicks.
class RadarPanel : public QWidget {
    Q_OBJECT
  public:
    RadarPanel();

    // Each left or right press, with its click count.
    std::function<void(platform::MouseButton, int clickCount)> pressed;

    // Whether clicks pass through the window, and its catcher, to the applications below.
    void setIgnoresMouseEvents(bool ignores);
    // Places the window and its catcher over the main screen.
    void coverScreen(const QRect& screen);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

  private:
    void press(platform::MouseButton button, std::uint32_t timeMs, QPointF where);

    std::unique_ptr<platform::ClickCatcher> catcher_;
    platform::ClickCounter clicks_;
};
