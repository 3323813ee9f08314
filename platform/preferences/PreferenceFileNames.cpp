#include "platform/preferences/PreferenceFileNames.h"

namespace platform {
namespace {

struct DomainFile {
    const char* domain;
    const char* file;
};

constexpr DomainFile namedFiles[] = {
    {"Apple Global Domain", "global.json"},
    {"com.apple.HIToolbox.plist", "keyboard.json"},
    {"com.apple.speech.recognition.AppleSpeechRecognition.prefs", "speech-recognition.json"},
    {"com.apple.assistant", "speech-assistant.json"},
    {"com.apple.VoiceOver4/default.plist", "screen-reader.json"},
};

}  // namespace

QString preferenceFileName(const QString& domain) {
    for (const auto& named : namedFiles)
        if (domain == QLatin1String(named.domain)) return QString::fromLatin1(named.file);
    return formerPreferenceFileName(domain);
}

QString formerPreferenceFileName(const QString& domain) {
    QString name = domain;
    for (auto& c : name) {
        if (c == '/' || c == '\\' || c.unicode() < 0x20) c = '_';
    }
    if (name.isEmpty() || name.startsWith('.')) name.prepend('_');
    return name + ".json";
}

}  // namespace platform
