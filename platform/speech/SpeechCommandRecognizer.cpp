#include "platform/speech/SpeechCommandRecognizer.h"

namespace platform {

QString ListeningFailure::text() const {
    switch (cause) {
        case Cause::None:
            return {};
        case Cause::NoRecognition:
            return QStringLiteral("this desktop has no speech recognition");
        case Cause::NoSpeechModel:
            return QStringLiteral("no speech model for ") + subject;
        case Cause::SpeechModelUnusable:
            return QStringLiteral("the speech model in %1 cannot be used: %2").arg(subject, detail);
        case Cause::NoSoundServer:
            return QStringLiteral("no sound server: ") + detail;
        case Cause::NoMicrophone:
            return QStringLiteral("no microphone: ") + detail;
        case Cause::MicrophoneStopped:
            return QStringLiteral("the microphone stopped");
        case Cause::AudioFileUnusable:
            return subject + ": " + detail;
    }
    return {};
}

QString ListeningFailure::kind() const {
    switch (cause) {
        case Cause::None:
            return {};
        case Cause::NoRecognition:
            return QStringLiteral("this desktop has no speech recognition");
        case Cause::NoSpeechModel:
            return QStringLiteral("no speech model for the language");
        case Cause::SpeechModelUnusable:
            return QStringLiteral("the speech model cannot be used");
        case Cause::NoSoundServer:
            return QStringLiteral("no sound server");
        case Cause::NoMicrophone:
            return QStringLiteral("no microphone");
        case Cause::MicrophoneStopped:
            return QStringLiteral("the microphone stopped");
        case Cause::AudioFileUnusable:
            return QStringLiteral("the sound file cannot be used");
    }
    return {};
}

}  // namespace platform
