#pragma once

#include <QMap>

#include <utility>
#include <vector>

#include "platform/keyboard/InputSources.h"

namespace fakes {

// Plain lists of sources; enabling and selecting change them the obvious way and are recorded.
class FakeInputSources final : public platform::InputSources {
  public:
    QStringList installed{"com.apple.keylayout.Danish", "com.apple.keylayout.Hebrew",
                          "com.apple.keylayout.US", "com.apple.keylayout.Portuguese",
                          "com.apple.keylayout.French"};
    QStringList enabled{"com.apple.keylayout.US"};
    std::optional<QString> selected = QStringLiteral("com.apple.keylayout.US");
    // Every identifier asked for, in order, whatever the answer.
    QStringList enableRequests;
    // How enables go: refused at once; or finished at once (the layout is enabled), or held
    // until the test calls finishEnables.
    bool refusesEnable = false;
    bool enablesAtOnce = true;
    std::vector<std::pair<QString, EnableFinished>> pendingEnables;
    void finishEnables(bool succeeded);
    QStringList selectRequests;
    int restores = 0;
    // What characterForKeyCode answers; keys not listed type nothing.
    QMap<int, QString> characters;

    QStringList installedSources() const override { return installed; }
    QStringList enabledSources() const override { return enabled; }
    bool isInstalled(const QString& identifier) const override;
    bool isEnabled(const QString& identifier) const override;
    bool enable(const QString& identifier, EnableFinished finished) override;
    bool select(const QString& identifier) override;
    std::optional<QString> currentSource() const override { return selected; }
    void restoreStartLayouts() override { ++restores; }
    QString characterForKeyCode(int keyCode) const override;
};

}  // namespace fakes
