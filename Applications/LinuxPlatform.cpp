#include "Applications/LinuxPlatform.h"

#include "model/Entities.h"
#include "platform/bundle/Bundle.h"
#include "platform/display/QtDisplay.h"
#include "platform/preferences/JsonFilePreferences.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/settings/SqliteSettingsStore.h"

LinuxPlatform::LinuxPlatform()
    : scheduler_(std::make_unique<platform::QtScheduler>()),
      notifications_(std::make_unique<platform::NotificationCenter>()),
      preferences_(std::make_unique<platform::JsonFilePreferences>(
          platform::JsonFilePreferences::defaultFolder())),
      settingsStore_(std::make_unique<platform::SqliteSettingsStore>(
          platform::SqliteSettingsStore::defaultFolder(),
          platform::DataModel::load(
              platform::Bundle::main().pathForResource("SettingsModel", "json", "model")),
          &makeRecord)),
      display_(std::make_unique<platform::QtDisplay>()) {
    platform::install({scheduler_.get(), notifications_.get(), preferences_.get(),
                       settingsStore_.get(), display_.get()});
}

LinuxPlatform::~LinuxPlatform() {
    platform::install({});
}
