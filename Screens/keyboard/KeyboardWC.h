#pragma once

#include <memory>

#include "model/SettingsKeyboardModal.h"
#include "platform/windows/WindowController.h"

// The on-screen keyboard's window, titled "Keyboard": sized by the zoom settings and opened
// next to the click that asked for it. Its keys come with the keyboard screens.
class KeyboardWC : public platform::WindowController {
    Q_OBJECT
  public:
    KeyboardWC();
    // Records where the window is, for the scanning modes that scan over it.
    void windowDidUpdate();

    static inline const QString windowTitle = QStringLiteral("Keyboard");

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void windowDidLoad();
    std::shared_ptr<SettingsKeyboardModal> settings_;
};
