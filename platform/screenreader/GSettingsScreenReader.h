#pragma once

#include "platform/screenreader/ScreenReader.h"

typedef struct _GSettings GSettings;

namespace platform {

// The desktop's "screen reader enabled" setting (org.gnome.desktop.a11y.applications), which
// GNOME and the screen reader itself follow.
class GSettingsScreenReader final : public ScreenReader {
  public:
    GSettingsScreenReader();
    ~GSettingsScreenReader() override;
    bool setEnabled(bool enabled) override;
    std::optional<bool> isEnabled() const override;

  private:
    GSettings* settings_ = nullptr;
};

}  // namespace platform
