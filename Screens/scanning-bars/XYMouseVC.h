#pragma once

#include "platform/windows/WindowController.h"

// The XY scanning bars' window, titled "XYModeWindow". Until the scanning bars come, the
// window only shows that the mode runs; stopping closes every window of that title.
class XYMouseVC : public platform::WindowController {
    Q_OBJECT
  public:
    XYMouseVC();
    void stopScanning();

    static inline const QString windowTitle = QStringLiteral("XYModeWindow");
};
