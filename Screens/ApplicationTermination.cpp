#include "Screens/ApplicationTermination.h"

#include <QCoreApplication>

namespace {

std::function<void(QObject*)>& reply() {
    static std::function<void(QObject*)> installed;
    return installed;
}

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
