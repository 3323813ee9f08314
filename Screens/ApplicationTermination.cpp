#include "Screens/ApplicationTermination.h"

#include <QCoreApplication>

#include <utility>

namespace {

std::function<void(QObject*)>& reply() {
    static std::function<void(QObject*)> installed;
    return installed;
}

bool sessionEnding = false;
bool restartAsked = false;
bool restartDue = false;

}  // namespace

void terminateApplication(QObject* sender) {
    if (reply())
        reply()(sender);
    else
        quitApplication();
}

void terminateApplicationAndRestart(QObject* sender) {
    // Only a quit agreed to restarts: a quit the reply refuses leaves the program as it was.
    const bool before = std::exchange(restartAsked, true);
    terminateApplication(sender);
    restartAsked = before;
}

void quitApplication() {
    restartDue = restartDue || restartAsked;
    QCoreApplication::quit();
}

bool restartIsDue() {
    return restartDue;
}

void setTerminationReply(std::function<void(QObject*)> handler) {
    reply() = std::move(handler);
}

void terminateApplicationForSession() {
    const bool before = std::exchange(sessionEnding, true);
    terminateApplication(nullptr);
    sessionEnding = before;
}

bool sessionEndsApplication() {
    return sessionEnding;
}
