#include "Screens/settings/ScreenView.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Screens/AlertBox.h"
#include "Screens/CommonFunctions.h"
#include "Screens/DropDownList.h"
#include "Screens/LocalizedString.h"
#include "Screens/ThemeColors.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "model/ScreenReadingModel.h"
#include "platform/Platform.h"
#include "platform/screenreader/ScreenReader.h"

namespace {

// Whole steps from 5 to 100; a stored value outside them is shown as it is. No line is printed.
const std::vector<PaneCounter> screenCounters{
    {ScreenView::VolumeDown, "volume", 5, 100, 1, 0, nullptr, "Volume decrease button",
     "Volume increase button", true},
    {ScreenView::PitchDown, "pitch", 5, 100, 1, 0, nullptr, "Pitch decrease button",
     "Pitch increase button", true},
};

QLabel* caption(const char* key, QWidget* parent) {
    auto* label = new QLabel(localizedString(key), parent);
    label->setFont(settingsFont(14));
    return label;
}

}  // namespace

ScreenView::ScreenView(QWidget* parent)
    : SettingsPane({.entity = ScreenReadingModel::entityName,
                    .counters = screenCounters,
                    .checkBoxes = {{SpeechEnableBox, "speechEnable"}, {MouseOverBox, "mouseOver"}},
                    .colorKind = std::nullopt,
                    .colors = {}},
                   parent) {
    setObjectName("ScreenView");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(16);
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(20);
    form->setVerticalSpacing(12);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    VoiceComboeBox = new DropDownList(rootView);
    setTag(VoiceComboeBox, VoiceList);
    VoiceComboeBox->setFocusPolicy(Qt::NoFocus);
    VoiceComboeBox->setFixedWidth(320);
    VoiceComboeBox->setPlaceholderText(localizedString("No speech voices found"));
    connect(VoiceComboeBox, &QComboBox::activated, this, [this] { selectVoice(VoiceList); });
    form->addRow(caption("Voice", rootView), VoiceComboeBox);
    for (const auto& [key, counter] :
         {std::pair{"Volume", &screenCounters[0]}, std::pair{"Pitch", &screenCounters[1]}}) {
        auto* area = makeCounter(*counter, rootView);
        area->setFixedWidth(160);
        form->addRow(caption(key, rootView), area);
    }
    column->addLayout(form);

    openSettingBtn = new PaneButton(rootView);
    // At least the design's width, wider for a longer translation.
    openSettingBtn->setMinimumWidth(260);
    openSettingBtn->setFixedHeight(32);
    openSettingBtn->setCursor(Qt::PointingHandCursor);
    openSettingBtn->layer.background = selectedBackgroundColor();
    openSettingBtn->layer.cornerRadius = 5;
    setButtonTitle(openSettingBtn, localizedString("Screen reader settings"), Qt::black);
    connect(openSettingBtn, &QPushButton::clicked, this, [this] { OpenSettingClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openSettingBtn);
    buttons->addStretch(1);
    column->addLayout(buttons);

    btnShowMore->setMinimumWidth(200);
    column->addWidget(btnShowMore, 0, Qt::AlignLeft);
    auto* more = new QVBoxLayout(showMoreView);
    more->setContentsMargins(0, 0, 0, 0);
    more->setSpacing(12);
    speechEnableCheckBox =
        makeCheckBox(SpeechEnableBox, localizedString("Enable speech"), showMoreView);
    mouseOverCheckBox = makeCheckBox(
        MouseOverBox, localizedString("Speak what is under the pointer"), showMoreView);
    more->addWidget(speechEnableCheckBox);
    more->addWidget(mouseOverCheckBox);
    btnDownload = new PaneButton(showMoreView);
    btnDownload->setMinimumWidth(200);
    btnDownload->setFixedHeight(32);
    btnDownload->layer.background = themeBlueColor();
    btnDownload->layer.cornerRadius = 5;
    setButtonTitle(btnDownload, localizedString("Download"), Qt::white);
    more->addWidget(btnDownload, 0, Qt::AlignLeft);
    column->addWidget(showMoreView);
    column->addStretch(1);
}

void ScreenView::showEvent(QShowEvent* event) {
    SettingsPane::showEvent(event);
    listVoices();
}

void ScreenView::listVoices() {
    const int request = ++voiceRequest_;
    platform::speechVoices().listVoices(
        [pane = QPointer<ScreenView>(this), request](const auto& voices) {
            if (pane && pane->voiceRequest_ == request) pane->showVoices(voices);
        });
}

void ScreenView::showVoices(const QList<platform::SpeechVoices::Voice>& voices) {
    VoiceComboeBox->clear();
    for (const auto& voice : voices)
        VoiceComboeBox->addItem(voice.name.isEmpty() ? voice.identifier : voice.name);
    if (voices.isEmpty()) return;
    const int stored = record() ? record()->value("defaultVoiceName").toInt() : 0;
    // Voices removed from the system leave a position past the end: the first voice stands in.
    VoiceComboeBox->setCurrentIndex(stored >= 0 && stored < voices.size() ? stored : 0);
}

void ScreenView::selectVoice(int tag) {
    if (tag == VoiceList && record() && VoiceComboeBox->currentIndex() >= 0)
        record()->setValue("defaultVoiceName", VoiceComboeBox->currentIndex());
    platform::settingsStore().save();
}

void ScreenView::OpenSettingClick() {
    if (!platform::screenReader().openPreferences()) {
        sharedCommonFunctions().showAlert(
            localizedString("Screen Reading"),
            localizedString("No screen reader is installed. Install Orca to change the screen "
                            "reader's settings."),
            false, informationAlertType);
    }
    sharedStanderdMouse().closeSettingsWindow();
}
