#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace platform {

// One icon in the desktop's status area (the system tray). The icon exists on the desktop only
// while it is visible; its image and label are kept either way.
class StatusItem : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
  public:
    StatusItem();
    ~StatusItem() override;

    // The program's image of that name (see Screens/Icons.h); the name is kept for tests.
    void setImageNamed(const QString& name);
    const QString& imageName() const { return imageName_; }
    void setAccessibilityLabel(const QString& label);
    const QString& accessibilityLabel() const { return label_; }
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // Called when the user clicks the icon.
    std::function<void()> action;
    // Where the icon is on screen (top-left origin); empty until a tray has taken the shown
    // icon in, and when the tray does not say.
    QRect geometry() const;
    // A tray is there and has not yet taken the shown icon in: until then the icon stands at
    // the screen's corner, a place it never keeps.
    bool awaitsPlacing() const;
    // The icon of this program that a tray shows at that screen point (top-left origin), if any.
    static StatusItem* at(const QPoint& point);

    // How images are made from names; the program installs its icon painter.
    static inline std::function<QImage(const QString& name)> imageProvider;

  signals:
    // The tray has taken the shown icon in: geometry() now says where it is.
    void placed();

  private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;
    void checkPlaced();
    void watchPlacing(bool watch);

    std::unique_ptr<QSystemTrayIcon> icon_;
    // Where the icon said it was when it was shown, before any tray took it in.
    QRect unplaced_;
    bool watching_ = false;
    bool checkQueued_ = false;
    QString imageName_;
    QString label_;
    bool visible_ = false;
};

}  // namespace platform
