#pragma once

#include "platform/settings/SettingsStore.h"

// The model class of each entity of the settings store; a plain record for unknown names.
std::shared_ptr<platform::Record> makeRecord(const std::string& entity);
