#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "Screens/CursorView.h"
#include "Screens/Radar/RotatingArc.h"
#include "Screens/VoiceCommandEnum.h"

// The radar window's content: the beam and its click ring. It turns the user's clicks into the
// beam's steps (the radar click machine) and the spoken speed and direction phrases into the
// beam's speeds, and switches the beam on while the content is shown.
class RotatingVC : public QObject {
    Q_OBJECT
  public:
    // The content view goes into `window`.
    explicit RotatingVC(QWidget* window);
    ~RotatingVC() override;

    QWidget* view() const { return view_; }
    QPointer<RotatingArc> arcView;
    QPointer<CursorView> cView;

    // A left press with its click count, and a right press.
    void mouseDown(int clickCount);
    void rightMouseDown();
    void handleVoiceCommand(bool on, VoiceCommandEnum mode, const QString& phrase);
    // The record's speeds were changed while the mode runs: they take effect at once, the
    // sweep's from the angle the beam stands at.
    void speedsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void viewDidLoad();
    void viewWillAppear();
    void viewDidAppear();
    void viewWillDisappear();
    void animateSubviews(bool on);
    void changeSightSpeed(int count);
    void changeSweepSpeed(int count);
    void restartSweep();

    QPointer<QWidget> view_;
    bool shown_ = false;
};
