#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

// The frame of the settings window, bottom-left screen coordinates: beside the desktop's
// panel, 95 points above the bottom, as high as the window's current height allows.
QRectF settingsWindowFrame(double screenWidth, int dockPosition, double dockSize,
                           double currentHeight);

// Controller of the settings window; its panes come with the settings screens.
class SettingWindowController : public QObject {
    Q_OBJECT
  public:
    SettingWindowController();
    ~SettingWindowController() override;
    QWidget* window() const { return window_; }
    void showWindow();

  private:
    void windowDidLoad();
    QPointer<QWidget> window_;
};
