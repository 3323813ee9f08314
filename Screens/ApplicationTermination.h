#pragma once

#include <functional>

class QObject;

// Asks the application to quit. The delegate installs its quit reply, which may refuse;
// without one the event loop simply ends.
void terminateApplication(QObject* sender);
void setTerminationReply(std::function<void(QObject* sender)> reply);
