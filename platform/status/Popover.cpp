#include "platform/status/Popover.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/windows/WindowLevel.h"

namespace platform {

Popover::Popover()
    : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
}

Popover::~Popover() = default;

void Popover::setContentViewController(QWidget* content) {
    delete content_;
    content_ = content;
    if (content) window_->layout()->addWidget(content);
}

void Popover::show(const QRect& anchor) {
    window_->adjustSize();
    QRect frame(QPoint(0, 0), window_->sizeHint().expandedTo(window_->minimumSizeHint()));
    const auto* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
    const QPoint below = anchor.isValid()
                             ? QPoint(anchor.center().x() - frame.width() / 2, anchor.bottom() + 4)
                             : QPoint(area.center().x() - frame.width() / 2, area.top());
    frame.moveTopLeft(below);
    // Keep the panel on screen, above the icon when the icon sits at the bottom.
    if (frame.bottom() > area.bottom() && anchor.isValid()) frame.moveBottom(anchor.top() - 4);
    frame.moveLeft(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height())));
    window_->setGeometry(frame);
    setWindowLevel(window_.get(), 1000);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void Popover::performClose() {
    window_->hide();
}

bool Popover::isShown() const {
    return window_->isVisible();
}

}  // namespace platform
