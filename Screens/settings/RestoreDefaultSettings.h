#pragma once

// Puts every setting back to its default: one new record of each entity, written in one save;
// the interface language, tags and dictation locale chosen from the system locale as on the
// first run; the keyboard pane, the General pane that asked, the overlays, the status-bar
// items and the toolbar told. The alert's OK for a reset runs it, then the program quits.
void restoreDefaultSettings();
