#pragma once

#include <QString>
#include <QUrl>

// The program's help: the user guide and the list of voice commands. Each is the program's own
// page in the language that suits (English where that language has none); once the user default
// "makersSite" names a site, the site's page instead. Invalid when the page cannot be found or
// the setting is not an https address.

// The guide in the interface language.
QUrl userGuideURL();
// The list of the phrases the recogniser hears with the language of the settings.
QUrl voiceCommandsPageURL();

enum class HelpPage { userGuide, voiceCommands };
// Opens a help page with the desktop's opener; a page of the program's own that no browser
// opens is shown in the program's help window, and any other failure is told in the alert.
// False, told in the alert too, when the page has no usable address.
bool openHelpPage(HelpPage page);
