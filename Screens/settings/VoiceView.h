#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include "Screens/settings/SettingsPane.h"
#include "platform/notifications/NotificationCenter.h"

// The Voice pane: voice commands on and off, the dictation flag, the speech models found for
// the phrase languages and the page of spoken commands. Its record is VoiceCommandModel.
class VoiceView : public SettingsPane {
    Q_OBJECT
  public:
    enum Tag { VoiceBox = 200, DictationBox = 201 };

    explicit VoiceView(QWidget* parent = nullptr);

    // The voice box: the stored value decides whether voice commands start or stop; the box,
    // the flag and the record then show whether a recogniser listens.
    void toggleVoiceOption();
    // Voice commands were switched elsewhere: the box shows whether they are on.
    void followVoiceCommands();
    void applyVoiceModel();
    void showCommandAction();
    // The engine list: the model of each phrase language that has one, that of the interface
    // language shown; the languages without one are named below it.
    void listSpeechModels();

    QPointer<QComboBox> engineComboeBox;
    QPointer<QLabel> modelsMissingLabel;
    QPointer<QCheckBox> voiceCheckBox, enableCheckBox;
    QPointer<PaneButton> showCommandbtn, btnDownload;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    platform::ObserverToken voiceObserver_;
};
