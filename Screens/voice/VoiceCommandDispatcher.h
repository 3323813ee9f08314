#pragma once

#include <QString>

#include "platform/speech/SpeechCommandRecognizer.h"

// Does what a spoken command's dispatcher key ("Show grid", "Press A") says: the first row of
// the dispatch table that holds the key decides, and ends the call when its condition fails.
void dispatchVoiceCommand(const QString& key);

// The risk of each phrase of the list for `tag` that is not ordinary, by what its row does.
platform::CommandRisks voiceCommandRisks(int tag);

// Opens the list of voice commands (HelpPages), closing the settings window and the toolbar.
void openVoiceCommandPage();
