#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <vector>

#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// Tells the user in the program's alert what the settings store and the preference files report:
// settings reset, in use by another program, not read or kept in memory only, each once, and the
// first save that failed; the alert's title says which. Notices of one step share one alert,
// shown once the step is done (at start, after the launch).
class SettingsAlerts {
  public:
    SettingsAlerts();
    // While quiet nothing is told: the quit sequence tells or asks on its own.
    void setQuiet(bool quiet) { quiet_ = quiet; }

    static QString resetText(const QVariantMap& notice);
    static QString saveFailureText(const QVariantMap& notice);

  private:
    // What titles an alert that notices of several kinds share, the first that holds: settings
    // reset, in use by another program, not read (the defaults serve), read but not to be saved,
    // a save that failed.
    enum class Kind { Reset, InUse, NotRead, Unsavable, NotSaved };
    static Kind kindOf(const QVariantMap& notice);
    // `message` is made when the alert shows: the interface language may be known only then.
    void tell(std::function<QString()> message, Kind kind);
    void show();

    platform::ObserverToken resetObserver_;
    platform::ObserverToken saveObserver_;
    platform::TimerHandle showTimer_;
    std::vector<std::function<QString()>> pending_;
    Kind pendingKind_ = Kind::NotSaved;
    bool saveFailureTold_ = false;
    bool quiet_ = false;
};
