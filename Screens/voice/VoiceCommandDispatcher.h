#pragma once

#include <QString>
#include <QUrl>

// Does what a spoken command's dispatcher key ("Show grid", "Press A") says: the first row of
// the dispatch table that holds the key decides, and ends the call when its condition fails.
void dispatchVoiceCommand(const QString& key);

// The page listing the voice commands in the interface language of the settings.
QUrl voiceCommandsPageURL();
// Opens that page in the browser, closing the settings window and the toolbar.
void openVoiceCommandPage();
