#pragma once

#include "platform/settings/Record.h"

class VoiceCommandModel : public platform::Record {
  public:
    static constexpr const char* entityName = "VoiceCommandModel";
    VoiceCommandModel() : Record(entityName) {}

    platform::Attribute<int> enableVoice{*this, "enableVoice"};
    platform::Attribute<int> engine{*this, "engine"};
    platform::Attribute<int> enableDictation{*this, "enableDictation"};
    platform::Attribute<QString> voiceRecognition{*this, "voiceRecognition"};
};
