#include "Screens/SettingsAlerts.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "platform/Platform.h"
#include "platform/settings/SettingsNotices.h"

namespace {

// An alert whose OK only closes it.
constexpr int informationAlert = 4;
// Another alert is up: this one waits for it instead of being dropped.
constexpr double retrySeconds = 1.0;

}  // namespace

SettingsAlerts::SettingsAlerts() {
    auto& center = platform::notifications();
    resetObserver_ = center.addObserver(
        platform::settingsNotices::reset, [this](const platform::Notification& notice) {
            tell([info = notice.userInfo] { return resetText(info); }, kindOf(notice.userInfo));
        });
    saveObserver_ = center.addObserver(
        platform::settingsNotices::saveFailed, [this](const platform::Notification& notice) {
            // Every later change fails the same way; once is enough to know.
            if (quiet_ || std::exchange(saveFailureTold_, true)) return;
            tell([info = notice.userInfo] { return saveFailureText(info); }, Kind::NotSaved);
        });
}

SettingsAlerts::Kind SettingsAlerts::kindOf(const QVariantMap& notice) {
    if (notice.contains("movedTo") || notice.contains("tableMovedTo")) return Kind::Reset;
    if (notice.value("busy").toBool()) return Kind::InUse;
    return notice.value("used").toBool() ? Kind::Unsavable : Kind::NotRead;
}

// Paths are long for the alert; the moved file lies beside the one it was, which is named.
QString SettingsAlerts::resetText(const QVariantMap& notice) {
    const auto reason = notice.value("reason").toString();
    const auto file = notice.value("file").toString();
    if (notice.value("busy").toBool())
        return localizedString(
                   "Your settings in %1 are in use by another program (%2), so the program runs "
                   "on the default settings for now. As soon as the other program lets go, it "
                   "starts again on your settings, keeping the changes you make meanwhile.")
            .arg(leftToRight(file), reason);
    if (notice.contains("tableMovedTo"))
        return localizedString(
                   "Part of your settings in %1 could not be read (%2), so that part starts anew "
                   "and the rest is kept. The old part was kept in the same file as the table %3.")
            .arg(leftToRight(file), reason, leftToRight(notice.value("tableMovedTo").toString()));
    auto text =
        notice.contains("movedTo")
            ? localizedString(
                  "Your settings in %1 could not be read (%2), so they start "
                  "anew. The old file was kept beside it as %3.")
                  .arg(leftToRight(file), reason,
                       leftToRight(QFileInfo(notice.value("movedTo").toString()).fileName()))
        : notice.value("used").toBool()
            ? localizedString(
                  "Your settings in %1 are used, but changes cannot be saved to the file (%2). "
                  "The file is left as it is.")
                  .arg(leftToRight(file), reason)
            : localizedString(
                  "Your settings in %1 cannot be read (%2), so this session runs on the default "
                  "settings. The file is left as it is.")
                  .arg(leftToRight(file), reason);
    if (notice.value("inMemory").toBool())
        text +=
            " " + localizedString("Changes you make now are kept only until the program quits.");
    return text;
}

QString SettingsAlerts::saveFailureText(const QVariantMap& notice) {
    return localizedString(
               "Your changes to the settings could not be saved (%1). They are kept only until "
               "the program quits.")
        .arg(notice.value("reason").toString());
}

void SettingsAlerts::tell(std::function<QString()> message, Kind kind) {
    if (quiet_) return;
    pending_.push_back(std::move(message));
    pendingKind_ = std::min(pendingKind_, kind);
    if (!showTimer_.isActive())
        showTimer_ = platform::scheduler().schedule(platform::Duration::zero(), [this] { show(); });
}

void SettingsAlerts::show() {
    if (quiet_ || pending_.empty()) return;
    if (alertShowing) {
        showTimer_ =
            platform::scheduler().schedule(platform::seconds(retrySeconds), [this] { show(); });
        return;
    }
    static const char* const titles[] = {"Settings reset", "Settings in use", "Settings not read",
                                         "Settings cannot be saved", "Settings not saved"};
    const auto title = localizedString(titles[int(pendingKind_)]);
    QStringList messages;
    for (const auto& message : std::exchange(pending_, {})) messages << message();
    const auto message = messages.join("\n\n");
    pendingKind_ = Kind::NotSaved;
    sharedCommonFunctions().showAlert(title, message, false, informationAlert);
}
