#pragma once

#include "platform/settings/DataModel.h"
#include "platform/settings/SettingsStore.h"

// The model class of each entity of the settings store; a plain record for unknown names.
std::shared_ptr<platform::Record> makeRecord(const std::string& entity);
// Every entity of the model classes with the attributes they declare: what the data model must
// hold for the program to run.
platform::DataModel::Requirements entityRequirements();
