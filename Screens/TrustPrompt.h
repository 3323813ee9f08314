#pragma once

#include <QStringList>

#include <functional>

// What the program needs of the desktop and does not have: the X server's XTest and XInput2
// extensions and the accessibility bus, as texts for the user. Empty when it has everything;
// once it has had everything it is not asked again until the prompt is shown.
QStringList missingDesktopAccess();
// The program's own prompt, for a caller that found access missing: what is missing and what the
// user must turn on. Its buttons turn the accessibility support on when the user asks, and run
// `checkAgain`.
void showTrustPrompt(std::function<void()> checkAgain = {});
void closeTrustPrompt();
