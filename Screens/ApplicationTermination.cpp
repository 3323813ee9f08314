#include "Screens/ApplicationTermination.h"

#include <QCoreApplication>

#include <utility>

namespace {

std::function<void(QObject*)>& reply() {
    static std::function<void(QObject*)> installed;
    return installed;
}

bool sessionEnding = false;

}  // namespace

void terminateApplication(QObject* sender) {
    if (reply())
        reply()(sender);
    else
        QCoreApplication::quit();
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
