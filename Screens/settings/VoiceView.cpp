#include "Screens/settings/VoiceView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/voice/VoiceCommandDispatcher.h"
#include "model/VoiceCommandModel.h"
#include "platform/Platform.h"
#include "platform/speech/SpeechVoices.h"

namespace {

// Four entries, all alike; the choice is neither stored nor read.
constexpr int engineEntries = 4;
const char* const engineName = "Microsoft Speech Recognizer 8.0 for Windows(English - US)";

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
    engineComboeBox = new QComboBox(rootView);
    engineComboeBox->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < engineEntries; ++i) engineComboeBox->addItem(engineName);
    engineRow->addWidget(engineLabel);
    engineRow->addWidget(engineComboeBox);
    engineRow->addStretch(1);
    column->addLayout(engineRow);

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
        button->setFixedSize(260, 32);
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
    platform::speechVoices().listVoices(printVoiceList);
}

void VoiceView::applyVoiceModel() {
    if (record()) voiceCheckBox->setChecked(record()->value("enableVoice").toInt() != 0);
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
