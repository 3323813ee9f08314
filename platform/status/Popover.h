#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

namespace platform {

// A borderless panel shown under a status icon, holding one content view. It never takes the
// keyboard focus, and only the program closes it: a click elsewhere leaves it where it is, as
// a user who reopens it by dwelling on a small icon needs.
class Popover : public QObject {
    Q_OBJECT
  public:
    Popover();
    ~Popover() override;

    // Takes ownership of `content`; the previous content is deleted.
    void setContentViewController(QWidget* content);
    QWidget* contentViewController() const { return content_; }
    // Shows the panel below `anchor` (top-left screen coordinates), or at the top of the screen
    // without one. It is placed once its content has taken its size, wholly on the screen, and
    // again whenever that size changes.
    void show(const QRect& anchor);
    // Asked to show before its anchor is known: it stays hidden until show() comes, unless the
    // program closes it first.
    void awaitAnchor() { awaitsAnchor_ = true; }
    bool awaitsAnchor() const { return awaitsAnchor_; }
    void performClose();
    bool isShown() const;
    // Where the panel is while shown, else where it opens again from its last anchor; empty
    // before it is first shown or asked to show.
    QRect frame() const;
    // A pinned panel stays shown: closing it leaves it where it is.
    void setPinned(bool pinned) { pinned_ = pinned; }
    bool isPinned() const { return pinned_; }
    QWidget* window() const { return window_.get(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void place();
    QSize preferredSize() const;

    std::unique_ptr<QWidget> window_;
    QPointer<QWidget> content_;
    QRect anchor_;
    bool pinned_ = false;
    bool shownOnce_ = false;
    bool awaitsAnchor_ = false;
};

}  // namespace platform
