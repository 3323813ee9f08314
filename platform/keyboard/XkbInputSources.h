#pragma once

#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>
#include <optional>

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
// own.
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
    QString characterForKeyCode(int keyCode) const override;

    static constexpr int maximumGroups = 4;
    // A setxkbmap that has not ended by then is ended and counts as failed.
    static constexpr int setxkbmapTimeoutMs = 10000;

  private:
    struct Connection;

    struct PendingEnable {
        QString identifier;
        EnableFinished finished;
    };

    void handle(_XEvent& event);
    void postChanges();
    void runNextEnable();
    void finishEnable(bool enabled);

    ProcessLauncher& launcher_;
    std::deque<PendingEnable> pendingEnables_;
    std::unique_ptr<RunningProcess> setxkbmap_;
    QTimer setxkbmapTimeout_;
    NotificationCenter& notifications_;
    UsKeyPositions positions_;
    std::unique_ptr<Connection> connection_;
    QStringList lastEnabled_;
    std::optional<QString> lastSelected_;
};

}  // namespace platform
