#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Runs the main thread's queued calls until `done` or a generous deadline: reader threads hand
// their results over through the event queue and let go of the camera in their own time.
template <typename Done>
bool processEventsUntil(Done done) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}
