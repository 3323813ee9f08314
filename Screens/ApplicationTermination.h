#pragma once

#include <functional>

class QObject;

// Asks the application to quit. The delegate installs its quit reply, which may refuse;
// without one the event loop simply ends.
void terminateApplication(QObject* sender);
void setTerminationReply(std::function<void(QObject* sender)> reply);

// The session ends the program (logout, shutdown, a stop from the terminal): the same quit, but
// nobody may be there to answer a question, so while it runs the reply must not ask one.
void terminateApplicationForSession();
bool sessionEndsApplication();
