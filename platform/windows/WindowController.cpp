#include "platform/windows/WindowController.h"

#include <QEvent>

#include "platform/windows/NonActivating.h"
#include "platform/windows/WindowLevel.h"

namespace platform {

namespace {

// Apart from the controller, whose subclasses filter the window's events for their own ends.
class FrameCloseWatch : public QObject {
  public:
    explicit FrameCloseWatch(WindowController* controller)
        : QObject(controller), controller_(controller) {}

  protected:
    // Only a close from the window system comes as a spontaneous event; the program's own
    // close() does not.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close && event->spontaneous())
            emit controller_->closedFromFrame();
        return false;
    }

  private:
    WindowController* controller_;
};

}  // namespace

WindowController::WindowController(QWidget* window) : QObject(window), window_(window) {
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->installEventFilter(new FrameCloseWatch(this));
}

void WindowController::showWindow() {
    if (!window_) return;
    makeNonActivating(window_);
    window_->show();
    raiseWindowsByLevel();
}

void WindowController::close() {
    if (window_) window_->close();
}

}  // namespace platform
