#include "model/Entities.h"

#include <functional>
#include <map>

#include "model/ClickOptionModel.h"
#include "model/GeneralModel.h"
#include "model/HandsFreeModel.h"
#include "model/MouseModelXY.h"
#include "model/RadarMouseModel.h"
#include "model/ScreenReadingModel.h"
#include "model/SettingsKeyboardModal.h"
#include "model/StandardMouseModel.h"
#include "model/VoiceCommandModel.h"

namespace {

using Factory = std::function<std::shared_ptr<platform::Record>()>;

const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> table{
        {GeneralModel::entityName, [] { return std::make_shared<GeneralModel>(); }},
        {SettingsKeyboardModal::entityName,
         [] { return std::make_shared<SettingsKeyboardModal>(); }},
        {ClickOptionModel::entityName, [] { return std::make_shared<ClickOptionModel>(); }},
        {VoiceCommandModel::entityName, [] { return std::make_shared<VoiceCommandModel>(); }},
        {RadarMouseModel::entityName, [] { return std::make_shared<RadarMouseModel>(); }},
        {StandardMouseModel::entityName, [] { return std::make_shared<StandardMouseModel>(); }},
        {MouseModelXY::entityName, [] { return std::make_shared<MouseModelXY>(); }},
        {HandsFreeModel::entityName, [] { return std::make_shared<HandsFreeModel>(); }},
        {ScreenReadingModel::entityName, [] { return std::make_shared<ScreenReadingModel>(); }},
    };
    return table;
}

}  // namespace

std::shared_ptr<platform::Record> makeRecord(const std::string& entity) {
    const auto found = factories().find(entity);
    return found == factories().end() ? std::make_shared<platform::Record>(entity)
                                      : found->second();
}

platform::DataModel::Requirements entityRequirements() {
    platform::DataModel::Requirements required;
    for (const auto& [entity, factory] : factories())
        required[entity] = factory()->declaredAttributes();
    return required;
}
