#pragma once

// Makes the program's check and toggle buttons work for a screen reader as for a click. Qt's
// own interface only toggles such a button's state when a screen reader activates it, which
// runs none of the button's actions. Installed once, before the first window is shown.
void installAccessibleButtons();
