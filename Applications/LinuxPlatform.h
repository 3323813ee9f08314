#pragma once

#include <QObject>

#include <memory>

#include "platform/Platform.h"
#include "platform/speech/SpeechVoices.h"

// The Linux backends of every platform service, installed for the program's lifetime.
class LinuxPlatform {
  public:
    LinuxPlatform();
    ~LinuxPlatform();

  private:
    QString speechModelFolder(const QString& language) const;

    std::unique_ptr<platform::Scheduler> scheduler_;
    std::unique_ptr<platform::NotificationCenter> notifications_;
    std::unique_ptr<platform::Preferences> preferences_;
    std::unique_ptr<platform::SettingsStore> settingsStore_;
    std::unique_ptr<platform::Display> display_;
    std::unique_ptr<platform::EventPoster> eventPoster_;
    std::unique_ptr<platform::EventMonitors> eventMonitors_;
    std::unique_ptr<platform::InputSources> inputSources_;
    std::unique_ptr<platform::Accessibility> accessibility_;
    std::unique_ptr<platform::LoginItems> loginItems_;
    std::unique_ptr<platform::ScriptRunner> scriptRunner_;
    std::unique_ptr<platform::ScreenReader> screenReader_;
    std::unique_ptr<platform::Workspace> workspace_;
    std::unique_ptr<platform::SpeechRecognition> speechRecognition_;
    std::unique_ptr<platform::KeyGrabs> keyGrabs_;
    std::unique_ptr<platform::ClickCatchers> clickCatchers_;
    std::unique_ptr<platform::SolidWindows> solidWindows_;
    std::unique_ptr<platform::DesktopWindows> desktopWindows_;
    std::unique_ptr<platform::StatusArea> statusArea_;
    std::unique_ptr<platform::SpeechVoices> speechVoices_;
    std::unique_ptr<platform::VideoDevices> videoDevices_;
    std::unique_ptr<QObject> screenLock_;
    std::unique_ptr<QObject> retainedContents_;
};
