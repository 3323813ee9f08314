#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

#include "platform/keyboard/CrashLayoutRestore.h"
#include "platform/keyboard/InputSources.h"
#include "platform/keyboard/UsKeyPositions.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/process/ProcessLauncher.h"

union _XEvent;

namespace platform {

// Input sources over XKB: the enabled sources are the keyboard's groups in the order of the
// root window's rules names, selecting one locks its group, enabling one adds a group through
// setxkbmap (at most four), run one at a time without waiting. The change notifications follow
// XKB's state, keyboard and names events and the rules-names property, read on a connection of its
// own. The layouts and the group of its start are the user's: restoring takes out the groups it
// added, and a restore still running when it ends is finished by a setxkbmap that outlives it.
class XkbInputSources final : public QObject, public InputSources {
  public:
    // `displayName` null: $DISPLAY. Without a display there are no sources.
    explicit XkbInputSources(NotificationCenter& notifications, const char* displayName = nullptr,
                             ProcessLauncher& launcher = ProcessLauncher::desktop());
    ~XkbInputSources() override;

    bool isConnected() const;
    QStringList installedSources() const override;
    QStringList enabledSources() const override;
    bool isInstalled(const QString& identifier) const override;
    bool isEnabled(const QString& identifier) const override;
    bool enable(const QString& identifier, EnableFinished finished) override;
    bool select(const QString& identifier) override;
    std::optional<QString> currentSource() const override;
    void restoreStartLayouts() override;
    QString characterForKeyCode(int keyCode) const override;

    // Restores the start layouts also when the program dies of a fatal signal. For the
    // program's own instance.
    void restoreStartLayoutsOnCrash();

    static constexpr int maximumGroups = 4;
    // A setxkbmap that has not ended by then is ended and counts as failed.
    static constexpr int setxkbmapTimeoutMs = 10000;

  private:
    struct Connection;

    // An enable, or a restore when `identifier` is absent.
    struct PendingChange {
        std::optional<QString> identifier;
        EnableFinished finished;
    };

    void handle(_XEvent& event);
    void postChanges();
    void runNextChange();
    void finishChange(bool done);
    // The rules names without the layouts the program added, and the start layout's group in
    // them (negative when it is gone).
    QStringList restoreArguments() const;
    int restoreGroup() const;
    bool lockRestoreGroup();
    void prepareCrashRestore();

    ProcessLauncher& launcher_;
    std::deque<PendingChange> pendingChanges_;
    std::unique_ptr<RunningProcess> setxkbmap_;
    // Layouts the program enabled that the user did not have.
    QStringList added_;
    std::optional<QString> startSource_;
    bool restoring_ = false;
    std::unique_ptr<CrashLayoutRestore> crashRestore_;
    QTimer setxkbmapTimeout_;
    NotificationCenter& notifications_;
    UsKeyPositions positions_;
    std::unique_ptr<Connection> connection_;
    QStringList lastEnabled_;
    std::optional<QString> lastSelected_;
};

}  // namespace platform
