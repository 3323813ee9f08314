#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Screens/AlertBoxWC.h"
#include "Screens/VoiceCommandEnum.h"
#include "model/ClickOptionModel.h"
#include "model/GeneralModel.h"
#include "model/MouseModelXY.h"
#include "model/RadarMouseModel.h"
#include "model/SettingsKeyboardModal.h"
#include "model/StandardMouseModel.h"
#include "model/VoiceCommandModel.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/scripts/ScriptRunner.h"
#include "platform/speech/SpeechCommandRecognizer.h"
#include "platform/storyboard/Storyboard.h"

template <typename Model>
using RecordList = std::optional<std::vector<std::shared_ptr<Model>>>;

// The hub: the current settings records, the mode switch's callback slots and the mode
// routines. One instance, `sharedCommonFunctions()`.
class CommonFunctions : public QObject {
    Q_OBJECT
  public:
    using ModeSwitch = std::function<void(bool on, VoiceCommandEnum command, bool pointerMode)>;
    using PhraseHandler = std::function<void(const QString& phrase)>;
    using ModePhraseHandler =
        std::function<void(bool on, VoiceCommandEnum command, const QString& phrase)>;

    CommonFunctions();

    // Makes a current record of each entity, creating and saving what is missing.
    void loadCurrentRecords();
    // A brand-new current record of each entity; the caller saves.
    void recreateSettingsRecords();

    // Opens the program's alert dialog unless one is up; alert types as in AlertBox.h.
    void showAlert(const QString& title, const QString& message, bool showCancel, int type);
    void showAlertWithCompletion(const QString& title, const QString& message, bool showCancel,
                                 int type, std::function<void(int)> completion);

    // Mode start and stop routines. A pointer-mode start stops the other pointer modes; a stop
    // also cancels its mode's start that is still waiting.
    void startXYMode();
    void openXYModeWindow();
    void stopXYMode();
    void startRadarMode();
    void openRadarWindow();
    void stopRadarMode();
    void startSpeechOver();
    void pollVoiceOverState();
    void stopSpeechOver();
    void showKeyboard();
    void hideKeyboard();
    void startVoiceCommands();
    void stopVoiceCommands();
    // Starts the recogniser; when it cannot listen, or later stops by itself, the alert says
    // why and voice commands are off. Whether it listens.
    bool listenForVoiceCommands();
    // Cancels the XY or radar window still waiting to open; whether one was.
    bool cancelPendingStarts();
    // Runs one of the program's scripts with no window of the program in front; `finished`
    // hears how it ended.
    bool runScriptResource(const QString& name, platform::ScriptRunner::Finished finished = {});

    // Whether the saved keyboard layout's input source is installed.
    bool selectSavedKeyboardLayout();
    // Sets and saves the layout tag when the saved one is not usable: the tag of `userLayout`,
    // the desktop's layout at the program's start, when it is one of the keyboard's, else the
    // first the desktop has.
    void matchKeyboardLayout(const std::optional<QString>& userLayout);
    // The zoomed size of the keyboard window's content.
    QSizeF keyboardWindowSize();

    QPointer<AlertBoxWC> alertBoxWC;
    std::shared_ptr<SettingsKeyboardModal> settingsKBModal;
    RecordList<SettingsKeyboardModal> settingsKBArray;
    std::shared_ptr<GeneralModel> generalKBModel;
    RecordList<GeneralModel> generalKBArray;
    std::shared_ptr<ClickOptionModel> clickOptionModel;
    RecordList<ClickOptionModel> clickOptionArray;
    RecordList<VoiceCommandModel> voiceCommandArray;
    std::shared_ptr<VoiceCommandModel> voiceCommandModel;
    RecordList<RadarMouseModel> radarMouseModelArray;
    std::shared_ptr<RadarMouseModel> radarMouseModel;
    RecordList<StandardMouseModel> standardModelArray;
    std::shared_ptr<StandardMouseModel> standardMousModel;
    RecordList<MouseModelXY> xyMouseMovementArray;
    std::shared_ptr<MouseModelXY> xyMouseMovementModel;

    // Input-source identifiers of the five keyboard layouts; tag = index + 100.
    const QStringList keyboardLayouts;
    // The speech-over poll.
    platform::TimerHandle timer;
    bool hasSystemLocked = false;

    ModeSwitch completionHandler;
    PhraseHandler autoClickCompletionHandler;
    ModePhraseHandler xyCompletionHandler;
    ModePhraseHandler radarCompletionHandler;

    platform::Storyboard& storyBoard;

  private:
    void showVoiceFailure(const platform::ListeningFailure& failure);
    // Speech over ends when nothing speaks any more.
    void screenReaderEnded();
    void speechOverEnded();

    platform::TimerHandle pendingXYWindow_;
    platform::TimerHandle pendingRadarWindow_;
    platform::TimerHandle pendingScreenReader_;
    platform::TimerHandle pendingPoll_;

    template <typename Visitor>
    void forEachEntity(Visitor&& visit);
    void fetchLists();
};

CommonFunctions& sharedCommonFunctions();
// Ends the shared hub; the next use makes a new one. For shutdown and tests.
void discardSharedCommonFunctions();
