#pragma once

#include "platform/accessibility/Accessibility.h"
#include "platform/accessibility/X11WindowOwner.h"

typedef struct _AtspiEvent AtspiEvent;
typedef struct _AtspiEventListener AtspiEventListener;

namespace platform {

// The accessibility service over AT-SPI2. "Trusted" means: the session's accessibility bus can be
// reached and toolkits are asked to expose their elements; asking with a prompt turns that on.
// AT-SPI has no system-wide focus, so the backend follows focus events and keeps the last
// element that gained the focus; the events arrive through the GLib main context, which Qt's
// event loop runs. Made after the QApplication, on the main thread.
class AtspiAccessibility final : public Accessibility {
  public:
    AtspiAccessibility();
    ~AtspiAccessibility() override;
    AtspiAccessibility(const AtspiAccessibility&) = delete;
    AtspiAccessibility& operator=(const AtspiAccessibility&) = delete;

    bool isProcessTrusted(bool prompt) override;
    Element systemWideElement() override;
    Element elementAtPosition(QPointF point) override;
    Element focusedElement() override;

  private:
    // Connects to the accessibility bus once it can be reached; true while connected.
    bool connect();
    static void onFocusEvent(AtspiEvent* event, void* self);
    void focusEvent(const AtspiEvent& event);

    bool connected_ = false;
    AtspiEventListener* listener_ = nullptr;
    Element lastFocused_;
    X11WindowOwner windowOwner_;
};

}  // namespace platform
