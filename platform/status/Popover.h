#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

namespace platform {

// A borderless panel shown under a status icon, holding one content view. It closes when it
// loses the focus, as a popover does.
class Popover : public QObject {
    Q_OBJECT
  public:
    Popover();
    ~Popover() override;

    // Takes ownership of `content`; the previous content is deleted.
    void setContentViewController(QWidget* content);
    QWidget* contentViewController() const { return content_; }
    // Shows the panel below `anchor` (top-left screen coordinates), inside the screen.
    void show(const QRect& anchor);
    void performClose();
    bool isShown() const;
    QWidget* window() const { return window_.get(); }

  private:
    std::unique_ptr<QWidget> window_;
    QPointer<QWidget> content_;
};

}  // namespace platform
