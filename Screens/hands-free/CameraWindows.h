#pragma once

#include <QPointer>
#include <QString>

#include <map>

#include "Screens/hands-free/CameraImageWindow.h"

// The camera loop's picture windows, found by name as the loop names them. A window shown
// after it was closed opens again.
class CameraWindows {
  public:
    CameraWindows() = default;
    CameraWindows(const CameraWindows&) = delete;
    CameraWindows& operator=(const CameraWindows&) = delete;
    ~CameraWindows() { destroyAllWindows(); }

    // Creates the window unless one of this name is open.
    CameraImageWindow& namedWindow(const QString& name);
    void setFullScreen(const QString& name);
    // Top-left coordinates; the least further needed to leave the toolbar uncovered.
    void moveWindow(const QString& name, int x, int y);
    // An image made by `CameraImageWindow::imageFromMat`.
    void showImage(const QString& name, const QImage& image);
    void destroyWindow(const QString& name);
    void destroyAllWindows();

  private:
    std::map<QString, QPointer<CameraImageWindow>> windows_;
};
