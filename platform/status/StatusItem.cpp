#include "platform/status/StatusItem.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <xcb/xcb.h>

#include <vector>

#include "platform/images/IconCache.h"

namespace platform {

namespace {

std::vector<StatusItem*>& liveItems() {
    static std::vector<StatusItem*> items;
    return items;
}

}  // namespace

StatusItem::StatusItem() {
    liveItems().push_back(this);
    // Without a GUI (unit tests on the core) the item keeps its state but shows nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](auto reason) {
            if (reason == QSystemTrayIcon::Trigger && action) action();
        });
    }
}

StatusItem::~StatusItem() {
    watchPlacing(false);
    std::erase(liveItems(), this);
}

StatusItem* StatusItem::at(const QPoint& point) {
    for (auto* item : liveItems())
        if (item->isVisible() && item->geometry().contains(point)) return item;
    return nullptr;
}

void StatusItem::setImageNamed(const QString& name) {
    imageName_ = name;
    if (icon_ && imageProvider) icon_->setIcon(iconForImage(imageProvider(name)));
}

void StatusItem::setAccessibilityLabel(const QString& label) {
    label_ = label;
    if (icon_) icon_->setToolTip(label);
}

void StatusItem::setVisible(bool visible) {
    const bool appears = visible && !visible_;
    visible_ = visible;
    if (!icon_) return;
    icon_->setVisible(visible);
    if (appears) unplaced_ = icon_->geometry();
    if (appears || !visible) watchPlacing(visible);
}

QRect StatusItem::geometry() const {
    return icon_ && !watching_ ? icon_->geometry() : QRect();
}

bool StatusItem::awaitsPlacing() const {
    return watching_ && QSystemTrayIcon::isSystemTrayAvailable();
}

// The tray takes the icon's window in with a reparent, a move and its embedding message. Qt
// learns where the icon is only once it has handled them, so the place is read after that.
bool StatusItem::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || checkQueued_) return false;
    const auto type = static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f;
    if (type != XCB_REPARENT_NOTIFY && type != XCB_CONFIGURE_NOTIFY && type != XCB_CLIENT_MESSAGE)
        return false;
    checkQueued_ = true;
    QMetaObject::invokeMethod(this, &StatusItem::checkPlaced, Qt::QueuedConnection);
    return false;
}

void StatusItem::checkPlaced() {
    checkQueued_ = false;
    if (!watching_ || icon_->geometry() == unplaced_) return;
    watchPlacing(false);
    emit placed();
}

void StatusItem::watchPlacing(bool watch) {
    auto* application = QCoreApplication::instance();
    if (watch == watching_ || !application) return;
    watching_ = watch;
    if (watch)
        application->installNativeEventFilter(this);
    else
        application->removeNativeEventFilter(this);
}

}  // namespace platform
