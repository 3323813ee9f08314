#pragma once

#include <QStringList>

#include <functional>

// What the program needs of the desktop and does not have: the X server's XTest and XInput2
// extensions and the accessibility bus, as texts for the user. Empty when it has everything;
// once it has had everything it is not asked again until the prompt is shown. The desktop's
// accessibility support, the one of them that the program can turn on, it turns on itself where
// the session lets it: a prompt would wait for a press that a user of one switch, or of a rest,
// cannot give it.
QStringList missingDesktopAccess();
// Whether a check turned the desktop's accessibility support on since this was last asked.
bool takeAccessibilityTurnedOn();
// The program's own prompt, for a caller that found access missing: what is missing and what the
// user must turn on. Its buttons turn the accessibility support on when the user asks, and run
// `checkAgain`.
void showTrustPrompt(std::function<void()> checkAgain = {});
void closeTrustPrompt();
