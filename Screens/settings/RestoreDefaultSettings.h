#pragma once

// Puts every setting back to its default: new records of the hub's entities, saved; the
// keyboard pane told; the interface language, tags and dictation locale chosen from the system
// locale as on the first run. The alert's OK for a reset runs it, then the program quits.
void restoreDefaultSettings();
