#include "Screens/settings/VoiceView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/DropDownList.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/voice/VoiceCommandDispatcher.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "model/GeneralModel.h"
#include "model/VoiceCommandModel.h"
#include "platform/Platform.h"
#include "platform/speech/SpeechCommandRecognizer.h"
#include "platform/speech/SpeechVoices.h"

namespace {

void printVoiceList(const QList<platform::SpeechVoices::Voice>& voices) {
    QStringList identifiers;
    for (const auto& voice : voices) identifiers << voice.identifier;
    std::cout << "VOICE LIST ====> (" << identifiers.join(", ").toStdString() << ")" << std::endl;
}

}  // namespace

VoiceView::VoiceView(QWidget* parent)
    : SettingsPane({.entity = VoiceCommandModel::entityName,
                    .counters = {},
                    .checkBoxes = {{DictationBox, "enableDictation"}},
                    .colorKind = std::nullopt,
                    .colors = {},
                    .hasShowMore = false},
                   parent) {
    setObjectName("VoiceView");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(16);

    auto* engineRow = new QHBoxLayout;
    auto* engineLabel = new QLabel(localizedString("Speech engine"), rootView);
    engineLabel->setFont(settingsFont(14));
    engineComboeBox = new DropDownList(rootView);
    engineComboeBox->setFocusPolicy(Qt::NoFocus);
    engineComboeBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // A screen reader names the list by its label and reads the entry shown.
    engineLabel->setBuddy(engineComboeBox);
    engineRow->addWidget(engineLabel);
    engineRow->addWidget(engineComboeBox);
    engineRow->addStretch(1);
    column->addLayout(engineRow);
    modelsMissingLabel = new QLabel(rootView);
    modelsMissingLabel->setFont(settingsFont(13));
    column->addWidget(modelsMissingLabel);

    voiceCheckBox = new QCheckBox(localizedString("Voice Commands"), rootView);
    setTag(voiceCheckBox, VoiceBox);
    voiceCheckBox->setFont(settingsFont(14));
    voiceCheckBox->setFocusPolicy(Qt::NoFocus);
    connect(voiceCheckBox, &QCheckBox::clicked, this, [this] { toggleVoiceOption(); });
    column->addWidget(voiceCheckBox);
    enableCheckBox = makeCheckBox(DictationBox, localizedString("Enable dictation"), rootView);
    column->addWidget(enableCheckBox);

    const auto styled = [this](const char* title, const QColor& background, const QColor& text) {
        auto* button = new PaneButton(rootView);
        // At least the design's width, wider for a longer translation.
        button->setMinimumWidth(260);
        button->setFixedHeight(32);
        button->layer.background = background;
        button->layer.cornerRadius = 5;
        setButtonTitle(button, localizedString(title), text);
        return button;
    };
    showCommandbtn = styled("Show voice commands", selectedBackgroundColor(), Qt::black);
    showCommandbtn->setCursor(Qt::PointingHandCursor);
    connect(showCommandbtn, &QPushButton::clicked, this, [this] { showCommandAction(); });
    btnDownload = styled("Download", themeBlueColor(), Qt::white);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showCommandbtn);
    buttons->addWidget(btnDownload);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    voiceObserver_ = platform::notifications().addObserver(
        "VoiceOnOffSetting", [this](const platform::Notification&) { followVoiceCommands(); });
}

void VoiceView::showEvent(QShowEvent* event) {
    SettingsPane::showEvent(event);
    applyVoiceModel();
    listSpeechModels();
    platform::speechVoices().listVoices(printVoiceList);
}

void VoiceView::applyVoiceModel() {
    if (record()) voiceCheckBox->setChecked(record()->value("enableVoice").toInt() != 0);
}

void VoiceView::listSpeechModels() {
    const auto& general = sharedCommonFunctions().generalKBModel;
    const QString interfaceLanguage = voicePhraseLanguage(general ? general->languageBtnTag : 0);
    engineComboeBox->clear();
    QStringList missing;
    for (const auto& [tag, name] : phraseLanguages) {
        const QString language = voicePhraseLanguage(tag);
        const auto model = platform::speechRecognition().speechModel(language);
        if (!model) {
            missing << localizedString(name);
            continue;
        }
        engineComboeBox->addItem(QString("%1 (%2)").arg(
            localizedString(name), leftToRight(model->engine + ", " + model->folder)));
        if (language == interfaceLanguage)
            engineComboeBox->setCurrentIndex(engineComboeBox->count() - 1);
    }
    engineComboeBox->setEnabled(engineComboeBox->count() > 0);
    modelsMissingLabel->setText(
        localizedString("Languages without a speech model: %1").arg(missing.join(", ")));
    modelsMissingLabel->setVisible(!missing.isEmpty());
}

void VoiceView::toggleVoiceOption() {
    auto& hub = sharedCommonFunctions();
    // The record decides, not the box: it holds whether voice commands were on.
    if (record() && record()->value("enableVoice").toInt() == 0)
        hub.startVoiceCommands();
    else
        hub.stopVoiceCommands();
    // On only while a recogniser listens; the hub has told why when none can.
    voiceCheckBox->setChecked(voiceCommandsOn);
    if (record()) record()->setValue("enableVoice", voiceCommandsOn ? 1 : 0);
    platform::settingsStore().save();
}

void VoiceView::followVoiceCommands() {
    voiceCheckBox->setChecked(voiceCommandsOn);
}

void VoiceView::showCommandAction() {
    openVoiceCommandPage();
}
