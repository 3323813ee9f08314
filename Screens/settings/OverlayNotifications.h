#pragma once

class QAbstractButton;

// Tells the open grid and cross-bar overlays to read their record again: "NotificationIdentifier"
// while the grid box is ticked, then "xybarNotificationIdentifier" while the cross-bar box is.
void postOverlayNotifications(const QAbstractButton* gridBox, const QAbstractButton* crossBarBox);
