#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The keyboard layouts of the desktop, named by input-source identifiers: the program's
// five layouts have their own identifiers ("com.apple.keylayout.US", "...Danish", "...Hebrew",
// "...Portuguese", "...French"); any other layout has one made from its layout name, so that
// it can be selected again later.
class InputSources {
  public:
    // Posted on the program's notification centre, with no object, after the change.
    static inline const std::string selectedSourceChangedNotification =
        "SelectedKeyboardInputSourceChanged";
    static inline const std::string enabledSourcesChangedNotification =
        "EnabledKeyboardInputSourcesChanged";

    virtual ~InputSources() = default;

    // Every layout the desktop can load.
    virtual QStringList installedSources() const = 0;
    // The layouts the user switches between, in switching order.
    virtual QStringList enabledSources() const = 0;
    virtual bool isInstalled(const QString& identifier) const = 0;
    virtual bool isEnabled(const QString& identifier) const = 0;
    // Tells how an enable ended: true when the layout is enabled.
    using EnableFinished = std::function<void(bool enabled)>;
    // Adds an installed layout to the enabled ones without waiting for the desktop. False, and
    // `finished` is never called, when it cannot (not installed, no room, no way to change the
    // layouts). True when the layout is enabled already, `finished` then running at once, or
    // when the change is on its way, `finished` running once it has ended.
    virtual bool enable(const QString& identifier, EnableFinished finished) = 0;
    // Makes an enabled layout the current one; false when it is not enabled.
    virtual bool select(const QString& identifier) = 0;
    // The layout that typing uses now; absent when the desktop has no keyboard layout.
    virtual std::optional<QString> currentSource() const = 0;
    // Puts the desktop's layouts back as they were when the program started, as far as the
    // program changed them: the layouts it enabled leave the list again and the layout current
    // then is current again. Enables asked for before it still run first.
    virtual void restoreStartLayouts() = 0;
    // The character that the key with the program's `keyCode` types with no modifier in the
    // current layout; empty when it types none.
    virtual QString characterForKeyCode(int keyCode) const = 0;
};

}  // namespace platform
