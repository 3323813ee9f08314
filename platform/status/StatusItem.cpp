#include "platform/status/StatusItem.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>

#include "platform/images/IconCache.h"

namespace platform {

StatusItem::StatusItem() {
    // Without a GUI (unit tests on the core) the item keeps its state but shows nothing.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        icon_ = std::make_unique<QSystemTrayIcon>();
        connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](auto reason) {
            if (reason == QSystemTrayIcon::Trigger && action) action();
        });
    }
}

StatusItem::~StatusItem() = default;

void StatusItem::setImageNamed(const QString& name) {
    imageName_ = name;
    if (icon_ && imageProvider) icon_->setIcon(iconForImage(imageProvider(name)));
}

void StatusItem::setAccessibilityLabel(const QString& label) {
    label_ = label;
    if (icon_) icon_->setToolTip(label);
}

void StatusItem::setVisible(bool visible) {
    visible_ = visible;
    if (icon_) icon_->setVisible(visible);
}

QRect StatusItem::geometry() const {
    return icon_ ? icon_->geometry() : QRect();
}

}  // namespace platform
