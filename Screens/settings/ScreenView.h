#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

#include "Screens/settings/SettingsPane.h"
#include "platform/speech/SpeechVoices.h"

// The Screen Reading pane: a voice of the speech synthesiser, volume, pitch and two flags, kept in
// the ScreenReadingModel record that only this pane reads, and the screen reader's own settings.
class ScreenView : public SettingsPane {
    Q_OBJECT
  public:
    // Tags of the pane's controls.
    enum Tag {
        VolumeDown = 100,
        PitchDown = 102,
        SpeechEnableBox = 200,
        MouseOverBox = 201,
        VoiceList = 1001
    };

    explicit ScreenView(QWidget* parent = nullptr);

    // Stores the chosen voice as its position in the list; any other tag only saves.
    void selectVoice(int tag);
    // Opens the screen reader's preferences and closes the settings window.
    void OpenSettingClick();
    // Fills the voice list and selects the stored position, the first voice when it is past
    // the end.
    void showVoices(const QList<platform::SpeechVoices::Voice>& voices);

    QPointer<QComboBox> VoiceComboeBox;
    QPointer<PaneButton> openSettingBtn;
    QPointer<PaneButton> btnDownload;
    QPointer<QCheckBox> speechEnableCheckBox, mouseOverCheckBox;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void listVoices();

    // Only the answer to the latest request fills the list.
    int voiceRequest_ = 0;
};
