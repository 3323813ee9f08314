#pragma once

#include <functional>

class QObject;

// Asks the application to quit. The delegate installs its quit reply, which may refuse;
// without one the event loop simply ends.
void terminateApplication(QObject* sender);
void setTerminationReply(std::function<void(QObject* sender)> reply);
// The same quit, after which the program starts again (a language change needs the restart).
void terminateApplicationAndRestart(QObject* sender);
// Ends the event loop: what an installed reply calls once it agrees to quit. A restart asked
// for by the quit in progress becomes due.
void quitApplication();
// Whether the program is to start again once its event loop has ended.
bool restartIsDue();

// The session ends the program (logout, shutdown, a stop from the terminal): the same quit, but
// nobody may be there to answer a question, so while it runs the reply must not ask one.
void terminateApplicationForSession();
bool sessionEndsApplication();
