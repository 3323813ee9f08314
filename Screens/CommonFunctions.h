#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Screens/VoiceCommandEnum.h"
#include "model/ClickOptionModel.h"
#include "model/GeneralModel.h"
#include "model/MouseModelXY.h"
#include "model/RadarMouseModel.h"
#include "model/SettingsKeyboardModal.h"
#include "model/StandardMouseModel.h"
#include "model/VoiceCommandModel.h"
#include "platform/scheduler/Scheduler.h"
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
    template <typename Visitor>
    void forEachEntity(Visitor&& visit);
    void fetchLists();
};

CommonFunctions& sharedCommonFunctions();
// Ends the shared hub; the next use makes a new one. For shutdown and tests.
void discardSharedCommonFunctions();
