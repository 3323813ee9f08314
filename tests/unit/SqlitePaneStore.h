#pragma once

#include <QTemporaryDir>

#include <memory>

#include "model/Entities.h"
#include "platform/Platform.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/fakes/FakePlatform.h"

// The fake platform with a real SQLite settings store in a temporary folder; `reopened()`
// reads the file anew, as the next start of the program would.
class SqlitePaneStore : public fakes::PlatformTest {
  protected:
    SqlitePaneStore() {
        auto services = platform::installed();
        services.settingsStore = store.get();
        platform::install(services);
    }
    std::unique_ptr<platform::SqliteSettingsStore> openStore() const {
        auto opened = std::make_unique<platform::SqliteSettingsStore>(
            folder.path().toStdString(), fakes::programDataModel(), &makeRecord);
        opened->setUp("ROReduvudIvu");
        return opened;
    }
    // The first record of the entity in the file.
    template <typename Model>
    std::shared_ptr<Model> stored() {
        other = openStore();
        auto records = platform::fetchAll<Model>(*other);
        return records && !records->empty() ? records->front() : nullptr;
    }

    QTemporaryDir folder;
    std::unique_ptr<platform::SqliteSettingsStore> store = openStore();
    std::unique_ptr<platform::SqliteSettingsStore> other;
};
