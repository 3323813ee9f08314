#include "Screens/settings/OverlayNotifications.h"

#include <QAbstractButton>

#include "platform/Platform.h"

void postOverlayNotifications(const QAbstractButton* gridBox, const QAbstractButton* crossBarBox) {
    if (gridBox && gridBox->isChecked()) platform::notifications().post("NotificationIdentifier");
    if (crossBarBox && crossBarBox->isChecked())
        platform::notifications().post("xybarNotificationIdentifier");
}
