#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace platform {

// One icon in the desktop's status area (the system tray). The icon exists on the desktop only
// while it is visible; its image and label are kept either way.
class StatusItem : public QObject {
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
    // Where the icon is on screen (top-left origin); empty when the tray does not say.
    QRect geometry() const;

    // How images are made from names; the program installs its icon painter.
    static inline std::function<QImage(const QString& name)> imageProvider;

  private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    QString imageName_;
    QString label_;
    bool visible_ = false;
};

}  // namespace platform
