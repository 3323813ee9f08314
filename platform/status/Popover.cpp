#include "platform/status/Popover.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/windows/NonActivating.h"
#include "platform/windows/WindowLevel.h"

namespace platform {
namespace {

constexpr int gapToAnchor = 4;
constexpr int popoverLevel = 1000;

QRect workArea() {
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
}

// Below the anchor, centred on it, or above it when there is no room below; without an anchor
// at the top centre of the work area. Always inside the work area as far as the size allows.
QRect frameFor(QSize size, const QRect& anchor, const QRect& area) {
    QRect frame(QPoint(0, 0), size.boundedTo(area.size()));
    if (anchor.isValid()) {
        frame.moveTopLeft(
            QPoint(anchor.center().x() - frame.width() / 2, anchor.bottom() + gapToAnchor));
        if (frame.bottom() > area.bottom()) frame.moveBottom(anchor.top() - gapToAnchor);
    } else {
        frame.moveTopLeft(QPoint(area.center().x() - frame.width() / 2, area.top()));
    }
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

}  // namespace

Popover::Popover()
    : window_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    makeNonActivating(window_.get());
    window_->installEventFilter(this);
}

Popover::~Popover() {
    window_->removeEventFilter(this);
}

void Popover::setContentViewController(QWidget* content) {
    delete content_;
    content_ = content;
    if (!content) return;
    window_->layout()->addWidget(content);
    // Shown at once on a shown panel, so that it takes its size (and the panel its place) now.
    if (window_->isVisible()) content->show();
}

void Popover::show(const QRect& anchor) {
    anchor_ = anchor;
    shownOnce_ = true;
    awaitsAnchor_ = false;
    setWindowLevel(window_.get(), popoverLevel);
    if (window_->isVisible())
        place();
    else
        window_->show();    // placed in its show event, before it is mapped
    raiseWindowsByLevel();  // over other applications, under the program's higher windows
}

void Popover::performClose() {
    if (pinned_) return;
    awaitsAnchor_ = false;
    window_->hide();
}

bool Popover::isShown() const {
    return window_->isVisible();
}

QRect Popover::frame() const {
    if (window_->isVisible()) return window_->geometry();
    return shownOnce_ || awaitsAnchor_ ? frameFor(preferredSize(), anchor_, workArea()) : QRect();
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_.get()) return false;
    switch (event->type()) {
        case QEvent::Show:
            // The content has just taken its size in its own show event.
            if (auto* layout = window_->layout()) layout->activate();
            place();
            break;
        case QEvent::Resize:
            if (window_->isVisible()) place();
            break;
        default:
            break;
    }
    return false;
}

QSize Popover::preferredSize() const {
    const QSize size = window_->sizeHint().expandedTo(window_->minimumSizeHint());
    return size.isValid() ? size : window_->size();
}

void Popover::place() {
    const QRect frame = frameFor(preferredSize(), anchor_, workArea());
    if (frame != window_->geometry()) window_->setGeometry(frame);
}

}  // namespace platform
