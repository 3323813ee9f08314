#pragma once

#include <QString>

// Does what a spoken command's dispatcher key ("Show grid", "Press A") says: the first row of
// the dispatch table that holds the key decides, and ends the call when its condition fails.
void dispatchVoiceCommand(const QString& key);

// Opens the list of voice commands (HelpPages), closing the settings window and the toolbar.
void openVoiceCommandPage();
