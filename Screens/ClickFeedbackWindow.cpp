#include "Screens/ClickFeedbackWindow.h"

#include <QRegion>

#include "Screens/AccessibleInterfaces.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "platform/windows/WindowShape.h"

ClickFeedbackWindow::ClickFeedbackWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus),
      cursorView_(new CursorView(this)),
      masked_(!platform::compositorRunning()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(0, 0, 1, 1);
    setWindowKind(this, WindowKind::unread);
    platform::setWindowLevel(this, 1000);
    connect(cursorView_, &CursorView::appearanceChanged, this, &ClickFeedbackWindow::updateShape);
    updateShape();
    // Before the window first maps: a click at that moment must already pass through.
    platform::setIgnoresMouseEvents(this, true);
    show();
}

// The ring's outline reaches one point beyond its square.
void ClickFeedbackWindow::placeRing(const QRect& frame) {
    constexpr int outline = 1;
    setGeometry(frame.adjusted(-outline, -outline, outline, outline));
    cursorView_->setGeometry(QRect(QPoint(outline, outline), frame.size()));
}

void ClickFeedbackWindow::updateShape() {
    if (!masked_) return;
    platform::setWindowShape(this, cursorView_ ? cursorView_->ringShape() : QRegion());
}
