#include "Screens/Radar/RotatingVC.h"

#include <QEvent>

#include <algorithm>
#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "platform/Platform.h"

namespace {

constexpr int centrePivotTag = 101;

// The spoken phrases: turn the beam or the sight round, step a speed count, or set it.
enum class Spoken { Reverse, Step, Set };
struct SpokenCommand {
    const char* phrase;
    Spoken kind;
    int value;
};
constexpr SpokenCommand spokenCommands[] = {
    {"Reverse direction", Spoken::Reverse, 0},
    {"Change direction", Spoken::Reverse, 0},
    {"Faster", Spoken::Step, 1},
    {"Speed up", Spoken::Step, 1},
    {"Slower", Spoken::Step, -1},
    {"Speed down", Spoken::Step, -1},
    {"High speed", Spoken::Set, 9},
    {"Maximum speed", Spoken::Set, 9},
    {"Low speed", Spoken::Set, 1},
    {"Minimum speed", Spoken::Set, 1},
};

// The sight's count may reach 0 (a step every 20 ms); the sweep's stays within the settings'
// 1 to 9, whichever the pivot.
constexpr int lowestSightCount = 0, lowestSweepCount = 1, highestCount = 9;

bool pivotAtCentre() {
    const auto& record = sharedCommonFunctions().radarMouseModel;
    return record && record->radarPositionTag == centrePivotTag;
}

void saveSettings() {
    if (auto error = platform::settingsStore().save())
        std::cerr << "Saving the radar speed failed: " << *error << "\n";
}

}  // namespace

RotatingVC::RotatingVC(QWidget* window) : QObject(window), view_(new QWidget(window)) {
    arcView = BaseView::create<RotatingArc>(view_.data());
    viewDidLoad();
    view_->installEventFilter(this);
}

RotatingVC::~RotatingVC() {
    // Gone without disappearing first: nothing of its clicks may stay pending.
    if (!shown_) return;
    clickFeedbackAllowed = true;
    clearRadarClicks(radarWindowState);
}

void RotatingVC::viewDidLoad() {
    cView = new CursorView(view_);
    cView->setAlpha(0);
    clickFeedbackAllowed = false;
    arcView->setCView(cView);
    arcView->beam().showFromCenter = pivotAtCentre();
    sharedCommonFunctions().radarCompletionHandler =
        [self = QPointer(this)](bool on, VoiceCommandEnum mode, const QString& phrase) {
            if (self) self->handleVoiceCommand(on, mode, phrase);
        };
    arcView->setUpLayers();
}

void RotatingVC::viewWillAppear() {
    arcView->beam().showFromCenter = pivotAtCentre();
}

void RotatingVC::viewDidAppear() {
    animateSubviews(true);
}

void RotatingVC::viewWillDisappear() {
    clickFeedbackAllowed = true;
    if (arcView) arcView->beam().viewDismiss();
    radarClickState = 0;
    animateSubviews(false);
}

void RotatingVC::animateSubviews(bool on) {
    for (auto* child : view_->children())
        if (auto* animation = qobject_cast<IndeterminateAnimation*>(child))
            animation->setAnimate(on);
}

bool RotatingVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    switch (event->type()) {
        case QEvent::Show:
            if (shown_) break;
            shown_ = true;
            viewWillAppear();
            viewDidAppear();
            break;
        case QEvent::Hide:
            if (!shown_) break;
            shown_ = false;
            viewWillDisappear();
            break;
        case QEvent::Resize:
            arcView->setGeometry(view_->rect());
            break;
        default:
            break;
    }
    return false;
}

// A double click waiting for its pause counts as pending too, so a run started meanwhile is
// not cut short when it is posted.
void RotatingVC::mouseDown(int clickCount) {
    if (radarClickPending || radarDoubleClicking || !arcView) return;
    RadarBeam& beam = arcView->beam();
    if (clickCount == 1) {
        if (radarClickState == 1) {
            beam.handleClick(1);
            radarClickState = 0;
        } else if (radarClickState == 0) {
            beam.handleClick(0);
            radarClickState += 1;
        } else if (radarClickState >= 2) {
            radarClickState = 0;
        }
    } else if (clickCount == 2) {
        if (radarClickState == 1) {
            beam.handleClick(1);
            radarClickState = 0;
        } else {
            beam.handleMouseButton(false, 2, 1);
        }
    }
}

void RotatingVC::rightMouseDown() {
    if (arcView) arcView->beam().handleMouseButton(true, 1, radarClickState);
}

void RotatingVC::handleVoiceCommand(bool on, VoiceCommandEnum mode, const QString& phrase) {
    const bool sightRuns = radarClickState == 1;
    if (!arcView || (!sightRuns && !(on && mode == VoiceCommandEnum::RADARMODE))) return;
    const auto command = std::find_if(std::begin(spokenCommands), std::end(spokenCommands),
                                      [&](const auto& c) { return phrase == c.phrase; });
    if (command == std::end(spokenCommands)) return;
    if (command->kind == Spoken::Reverse) {
        arcView->beam().handleMouseButton(true, 1, radarClickState);
        return;
    }
    const int fullPeriodFactor = arcView->beam().showFromCenter ? 2 : 1;
    const int current = sightRuns ? radarAxialCount
                                  : std::clamp(13 - radarSweepPeriod / fullPeriodFactor,
                                               lowestSweepCount, highestCount);
    const int lowest = sightRuns ? lowestSightCount : lowestSweepCount;
    const int count = command->kind == Spoken::Set
                          ? command->value
                          : std::clamp(current + command->value, lowest, highestCount);
    if (sightRuns) {
        if (command->kind == Spoken::Set) radarAxialStep = count;
        changeSightSpeed(count);
    } else {
        changeSweepSpeed(count);
    }
}

void RotatingVC::changeSightSpeed(int count) {
    radarAxialCount = count;
    arcView->beam().startAxialTimer();
    if (auto& record = sharedCommonFunctions().radarMouseModel) record->axialCount = count;
    saveSettings();
}

// The period follows the pivot as the settings give it: doubled about the centre.
void RotatingVC::changeSweepSpeed(int count) {
    radarSweepPeriod = (13 - count) * (arcView->beam().showFromCenter ? 2 : 1);
    if (auto& record = sharedCommonFunctions().radarMouseModel) record->angularCount = count;
    saveSettings();
    restartSweep();
}

void RotatingVC::restartSweep() {
    arcView->beam().continueSweepAtPeriod();
}

void RotatingVC::speedsChanged() {
    const auto& record = sharedCommonFunctions().radarMouseModel;
    if (!arcView || !record) return;
    RadarBeam& beam = arcView->beam();
    const int period = (13 - record->angularCount) * (beam.showFromCenter ? 2 : 1);
    if (period != radarSweepPeriod) {
        radarSweepPeriod = period;
        restartSweep();
    }
    if (record->axialCount != radarAxialCount) {
        radarAxialCount = record->axialCount;
        if (beam.timer.isActive()) beam.startAxialTimer();
    }
}
