#include "Screens/hands-free/StopKeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

StopKeyFilter::StopKeyFilter(std::function<void()> onStopKey) : onStopKey_(std::move(onStopKey)) {
    if (auto* application = QCoreApplication::instance()) application->installEventFilter(this);
}

StopKeyFilter::~StopKeyFilter() {
    if (auto* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool StopKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.isEmpty() || !isStopKey(text.front().unicode())) return false;
    onStopKey_();
    return true;
}
