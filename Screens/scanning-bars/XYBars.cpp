#include "Screens/scanning-bars/XYBars.h"

#include <QHash>

#include <algorithm>

#include "Screens/ModeState.h"

namespace {

enum class Spoken { Reverse, Faster, Slower, Fastest, Slowest };

// The phrases exactly as the voice dispatcher hands them on, letter case included.
const QHash<QString, Spoken>& spokenPhrases() {
    static const QHash<QString, Spoken> phrases{
        {"Reverse direction", Spoken::Reverse},
        {"Change direction", Spoken::Reverse},
        {"Faster", Spoken::Faster},
        {"Speed up", Spoken::Faster},
        {"Slower", Spoken::Slower},
        {"Speed down", Spoken::Slower},
        {"High speed", Spoken::Fastest},
        {"Maximum speed", Spoken::Fastest},
        {"Low speed", Spoken::Slowest},
        {"Minimum speed", Spoken::Slowest},
    };
    return phrases;
}

// The level a speed phrase asks for, or nothing at the limit.
std::optional<int> spokenLevel(Spoken spoken, int level) {
    switch (spoken) {
        case Spoken::Faster:
            return level <= XYBars::fastest - 1 ? std::optional(level + 1) : std::nullopt;
        case Spoken::Slower:
            return level >= XYBars::slowest + 1 ? std::optional(level - 1) : std::nullopt;
        case Spoken::Fastest:
            return XYBars::fastest;
        case Spoken::Slowest:
            return XYBars::slowest;
        case Spoken::Reverse:
            break;
    }
    return std::nullopt;
}

}  // namespace

platform::Duration XYBars::tickInterval(int level) {
    return platform::seconds((9.0 - std::clamp(level, slowest, fastest)) / 550.0);
}

void XYBars::setUp(int horizontalLevel, int verticalLevel, double barWidth, double sightRadius,
                   const XYScanArea& area, double windowHeight, platform::TimePoint now) {
    verticalTime = std::clamp(verticalLevel, slowest, fastest);
    horizontalTime = std::clamp(horizontalLevel, slowest, fastest);
    windowHeight_ = windowHeight;
    if (area.overKeyboard) {
        yValue = area.lower;
        xValue = area.left;
    } else {
        yValue = windowHeight;
        xValue = 0;
    }
    LineThikness = std::max(barWidth, 0.0);
    circleRadius = std::max(sightRadius, 0.0);
    horizontalViewFrame = QRectF(xValue, yValue, area.barLength, LineThikness);
    changed();
    startBarTimer(now, area);
    startXY = true;
}

void XYBars::schedule(BarClock& clock, int level, platform::TimePoint now, std::optional<int> key) {
    clock = BarClock{true, now, tickInterval(level), 0, key};
}

void XYBars::startBarTimer(platform::TimePoint now, const XYScanArea& area) {
    schedule(horizontal_, horizontalTime, now, std::nullopt);
    horizontalTick(area);
}

void XYBars::restartBarScan(platform::TimePoint now, const XYScanArea& area) {
    schedule(horizontal_, horizontalTime, now, xyTimerGeneration);
    horizontalTick(area);
}

void XYBars::startVerticalBar(platform::TimePoint now, const XYScanArea& area) {
    schedule(vertical_, verticalTime, now, std::nullopt);
    if (verticalTick(area)) endVerticalPass(now, area);
}

void XYBars::advanceTo(platform::TimePoint now, const XYScanArea& area) {
    for (;;) {
        BarClock* due = nullptr;
        for (BarClock* clock : {&horizontal_, &vertical_}) {
            if (clock->running && clock->next() <= now && (!due || clock->next() < due->next()))
                due = clock;
        }
        if (!due) return;
        const platform::TimePoint at = due->next();
        ++due->ticks;
        if (due == &vertical_) {
            if (verticalTick(area)) endVerticalPass(at, area);
        } else if (!horizontal_.key || *horizontal_.key == xyTimerGeneration) {
            // A tagged timer of an earlier generation stays scheduled and moves nothing.
            horizontalTick(area);
        }
    }
}

void XYBars::horizontalTick(const XYScanArea& area) {
    const double before = yValue;
    if (!hRight)
        yValue = area.lower >= yValue ? area.upper : yValue - 1;
    else
        yValue = yValue >= area.upper ? area.lower : yValue + 1;
    horizontalViewFrame = QRectF(area.left, yValue, area.barLength, LineThikness);
    changed();
    wantPointerAt(middleOfBarsAt(xValue, before));
}

bool XYBars::verticalTick(const XYScanArea& area) {
    if (!vRight) {
        if (xValue >= area.right) return true;
        xValue += 1;
    } else {
        if (area.left >= xValue) return true;
        xValue -= 1;
    }
    placeVerticalBar(area.lower, area.barHeight);
    wantPointerAt(crossing());
    return false;
}

void XYBars::placeVerticalBar(double y, double height) {
    xViewFrame = QRectF(xValue, y, LineThikness, height);
    changed();
}

void XYBars::endVerticalPass(platform::TimePoint at, const XYScanArea& area) {
    vRight = false;
    xValue = area.left;
    xCounter = 0;
    vertical_.running = false;
    restartBarScan(at, area);
    verticalShown = sightShown = false;
    changed();
}

void XYBars::wantPointerAt(QPointF point) {
    pointerTarget = point;
    ++pointerMoves;
}

QRectF XYBars::sightFrame() const {
    const double side = 3 * circleRadius;
    QRectF frame(0, 0, side, side);
    frame.moveCenter(crossing());
    return frame;
}

XYBars::MouseDown XYBars::mouseDown(int clickCount, platform::TimePoint now,
                                    const XYScanArea& area) {
    if (clickPerform) return MouseDown::HoldPointer;
    startXY = false;
    // The second press of a double click only ever comes here in the vertical scan, where it
    // clicks at the crossing like a single press.
    if (clickCount != 1 && xCounter != 1) return MouseDown::Nothing;
    ++xCounter;
    if (xCounter == 1) {
        vRight = false;
        horizontal_.running = false;
        placeVerticalBar(0, windowHeight_);
        verticalShown = sightShown = true;
        startVerticalBar(now, area);
        return MouseDown::Nothing;
    }
    if (xCounter == 2) {
        vertical_.running = false;
        clickPerform = true;
        return MouseDown::ClickAtCrossing;
    }
    return MouseDown::Nothing;
}

void XYBars::resumeAfterClick(platform::TimePoint now, const XYScanArea& area, bool restart) {
    clickPerform = false;
    xValue = area.left;
    xCounter = 0;
    vertical_.running = false;
    if (restart) restartBarScan(now, area);
    verticalShown = sightShown = false;
    changed();
}

void XYBars::reverseDirection(platform::TimePoint now, const XYScanArea& area) {
    if (xCounter == 0) {
        hRight = !hRight;
        restartBarScan(now, area);
    } else if (xCounter == 1) {
        vRight = !vRight;
        if (xValue == 0) xValue = area.right;
        placeVerticalBar(0, windowHeight_);
        verticalShown = true;
        startVerticalBar(now, area);
    }
}

bool XYBars::handleVoiceCommand(bool on, VoiceCommandEnum mode, const QString& phrase,
                                platform::TimePoint now, const XYScanArea& area) {
    if (!on || mode != VoiceCommandEnum::XYMODE) return false;
    const auto found = spokenPhrases().constFind(phrase);
    if (found == spokenPhrases().constEnd()) return false;
    const Spoken spoken = *found;
    if (spoken == Spoken::Reverse) {
        reverseDirection(now, area);
        return true;
    }
    const bool vertical = !startXY && xCounter == 1;
    int& level = vertical ? verticalTime : horizontalTime;
    const auto next = spokenLevel(spoken, level);
    if (!next) return false;
    level = *next;
    if (vertical) {
        schedule(vertical_, verticalTime, now, std::nullopt);
    } else if (startXY && spoken == Spoken::Faster) {
        restartBarScan(now, area);
    } else {
        schedule(horizontal_, horizontalTime, now,
                 startXY ? std::nullopt : std::optional(xyTimerGeneration));
    }
    return true;
}

void XYBars::changeSpeeds(int horizontalLevel, int verticalLevel, platform::TimePoint now) {
    const auto change = [&](BarClock& clock, int& level, int wanted) {
        wanted = std::clamp(wanted, slowest, fastest);
        if (wanted == level) return;
        level = wanted;
        if (clock.running) schedule(clock, level, now, clock.key);
    };
    change(horizontal_, horizontalTime, horizontalLevel);
    change(vertical_, verticalTime, verticalLevel);
}

void XYBars::restartFromScanOrigin(const XYScanArea& area) {
    yValue = area.origin.y();
    xValue = area.origin.x();
}

void XYBars::stop() {
    horizontal_.running = false;
    vertical_.running = false;
}
