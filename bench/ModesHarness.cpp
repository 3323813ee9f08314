// The whole program, started as a user starts it, then put into one mode the way its status
// icons and settings put it there, so that scripts/bench-modes can measure what the mode costs.
// It prints "ready" once the mode is on screen.
//
//   modes_harness idle|dwell|grid|bars|xy|radar-centre|radar-corner|keyboard|keyboard-sweep
//   modes_harness cycles   (XY, radar and keyboard on and off 130 times, 30 and BENCH_CYCLES;
//                           prints the unique and the anonymous memory after 30 cycles and
//                           after all,
//                           "warmup_kb=N end_kb=N warmup_anonymous_kb=N end_anonymous_kb=N")

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <string>

#include "Applications/AppDelegate.h"
#include "Applications/LinuxPlatform.h"
#include "Screens/Radar/RotatingArc2.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "bench/BenchLength.h"
#include "bench/ProcessMemory.h"
#include "platform/Platform.h"
#include "platform/images/PaletteSharingStyle.h"
#include "platform/session/TerminationSignal.h"

namespace {

constexpr int settleMs = 3000;

void setRecord(const char* entity, const char* attribute, int value) {
    const auto records = platform::settingsStore().fetchAll(entity);
    if (records.empty()) return;
    records.front()->setValue(attribute, value);
    platform::settingsStore().save();
}

void ready() {
    std::printf("ready\n");
    std::fflush(stdout);
}

RotatingArc2* keyboardBeam() {
    for (auto* window : QApplication::topLevelWidgets())
        if (auto* arc = window->findChild<RotatingArc2*>()) return arc;
    return nullptr;
}

// One start and stop of XY, radar and keyboard, each shown for a moment; then `next`.
void cycle(AppDelegate& delegate, int left, ProcessMemory warmUp,
           std::function<void(ProcessMemory, ProcessMemory)> done) {
    if (left == 0) return done(warmUp, processMemory("self"));
    const auto [warmUpCycles, cycles] = memoryCycles();
    if (cycles - left == warmUpCycles) warmUp = processMemory("self");
    delegate.XyModeToolBar();
    QTimer::singleShot(400, [&delegate, left, warmUp, done] {
        delegate.XyModeToolBar();
        delegate.toggleRadarMode();
        QTimer::singleShot(400, [&delegate, left, warmUp, done] {
            delegate.toggleRadarMode();
            delegate.toggleKeyboard();
            QTimer::singleShot(400, [&delegate, left, warmUp, done] {
                delegate.toggleKeyboard();
                QTimer::singleShot(200, [&delegate, left, warmUp, done] {
                    cycle(delegate, left - 1, warmUp, done);
                });
            });
        });
    });
}

bool enter(AppDelegate& delegate, const QString& mode) {
    if (mode == "idle") return true;
    if (mode == "dwell") {
        setRecord("StandardMouseModel", "autoClick", 1);
        sharedStanderdMouse().applyAutoClickSetting();
    } else if (mode == "grid") {
        sharedStanderdMouse().showGridWindow();
    } else if (mode == "bars") {
        sharedStanderdMouse().showXYBarWindow();
    } else if (mode == "xy") {
        delegate.XyModeToolBar();
    } else if (mode == "radar-centre" || mode == "radar-corner") {
        setRecord("RadarMouseModel", "radarPositionTag", mode == "radar-centre" ? 101 : 100);
        delegate.toggleRadarMode();
    } else if (mode == "keyboard" || mode == "keyboard-sweep") {
        delegate.toggleKeyboard();
        if (mode == "keyboard-sweep") {
            auto* beam = keyboardBeam();
            if (!beam) return false;
            beam->handleMouseButton(true, 1, radarClickState);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("corvane-accessibility");
    QApplication::setQuitOnLastWindowClosed(false);
    platform::PaletteSharingStyle::install();
    const QString mode = argc > 1 ? QString(argv[1]) : QString();
    LinuxPlatform linuxPlatform;
    int status = 0;
    {
        AppDelegate delegate;
        QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
        platform::TerminationSignal termination([] { QApplication::quit(); });
        QTimer::singleShot(settleMs, &delegate, [&] {
            if (mode == "cycles") {
                cycle(delegate, memoryCycles().total, {},
                      [](ProcessMemory warmUp, ProcessMemory end) {
                          std::printf(
                              "warmup_kb=%ld end_kb=%ld warmup_anonymous_kb=%ld "
                              "end_anonymous_kb=%ld\n",
                              warmUp.unique, end.unique, warmUp.anonymous, end.anonymous);
                          std::fflush(stdout);
                          QApplication::quit();
                      });
                return;
            }
            if (!enter(delegate, mode)) {
                std::fprintf(stderr, "modes_harness: no mode %s\n", qPrintable(mode));
                QApplication::exit(2);
                return;
            }
            QTimer::singleShot(settleMs, [] { ready(); });
        });
        status = QApplication::exec();
        discardSharedInstances();
    }
    return status;
}
