#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

#include "Screens/VoiceCommandEnum.h"
#include "Screens/scanning-bars/XYScanArea.h"
#include "platform/scheduler/Scheduler.h"

// The XY scanning bars without a window: a horizontal bar sweeps the scan area one point a
// tick, a first click freezes it and starts a vertical bar with the sight on the crossing, a
// second click asks for a click there. Ticks are computed from the scheduler's clock, not
// counted from timer callbacks, so a bar keeps its speed whatever the timer's granularity;
// `advanceTo` runs every tick due by a time. The view only shows what this holds.
//
// Positions are window coordinates with the origin at the bottom left, as the bars' formulas
// are written; the controller converts them once where they leave for the desktop.
class XYBars {
  public:
    enum class MouseDown { Nothing, HoldPointer, ClickAtCrossing };

    // Lower edge of the horizontal bar.
    double yValue = 0;
    // Left edge of the vertical bar; while only the horizontal bar runs, where that bar's
    // pointer stands.
    double xValue = 0;
    // 0 horizontal scan, 1 vertical scan, 2 click in progress.
    int xCounter = 0;
    // Speed levels 1 to 6 of the vertical and the horizontal bar.
    int verticalTime = 1;
    int horizontalTime = 1;
    double LineThikness = 0;
    // The sight's diameter is three times this.
    double circleRadius = 0;
    // The horizontal bar moves up; the vertical bar moves left.
    bool hRight = false;
    bool vRight = false;
    // No click yet since set-up.
    bool startXY = false;
    bool clickPerform = false;
    // The vertical bar and the sight are on screen.
    bool verticalShown = false;
    bool sightShown = false;

    // Seconds between two ticks of a bar at speed level n: (9 - n) / 550.
    static platform::Duration tickInterval(int level);
    static constexpr int slowest = 1;
    static constexpr int fastest = 6;

    // Levels, widths and the start line; the horizontal bar starts with a tick at `now`.
    void setUp(int horizontalLevel, int verticalLevel, double barWidth, double sightRadius,
               const XYScanArea& area, double windowHeight, platform::TimePoint now);

    // Runs every tick due by `now`, in order of time, over `area`.
    void advanceTo(platform::TimePoint now, const XYScanArea& area);

    // The horizontal bar's untagged timer with a tick at `now`.
    void startBarTimer(platform::TimePoint now, const XYScanArea& area);
    // The horizontal bar starts over on the timer tagged with the current generation, with a
    // tick at `now`.
    void restartBarScan(platform::TimePoint now, const XYScanArea& area);
    void startVerticalBar(platform::TimePoint now, const XYScanArea& area);

    // A left mouse-down on the mode's window with its click count.
    MouseDown mouseDown(int clickCount, platform::TimePoint now, const XYScanArea& area);
    // The pause after a click is over: the horizontal bar sweeps on from the click's height.
    void resumeAfterClick(platform::TimePoint now, const XYScanArea& area, bool restart);
    void reverseDirection(platform::TimePoint now, const XYScanArea& area);
    // A spoken phrase; whether it was one of the bars' phrases and changed something.
    bool handleVoiceCommand(bool on, VoiceCommandEnum mode, const QString& phrase,
                            platform::TimePoint now, const XYScanArea& area);
    // The settings' speed levels, changed while the mode runs: a moving bar goes on from where it
    // is at its new speed, its next tick one new interval from `now`.
    void changeSpeeds(int horizontalLevel, int verticalLevel, platform::TimePoint now);
    // The keyboard came or went: the bars start again from the scan area's origin.
    void restartFromScanOrigin(const XYScanArea& area);
    // No bar moves any more.
    void stop();

    // The horizontal bar: (left bound, yValue, bar length, LineThikness).
    QRectF horizontalViewFrame;
    // The vertical bar: (xValue, lower bound, LineThikness, bar height).
    QRectF xViewFrame;
    // A square of side 3 × circleRadius centred on the crossing.
    QRectF sightFrame() const;
    // The window point in the middle of the square where the two bars cross, which the sight
    // rings: where the click lands.
    QPointF crossing() const { return middleOfBarsAt(xValue, yValue); }

    // Where the last tick wants the pointer, in window coordinates, and a count that changes
    // with every such wish; the horizontal bar's pointer trails the bar by one step.
    QPointF pointerTarget;
    std::uint64_t pointerMoves = 0;
    // Changes with every change of what the view shows.
    std::uint64_t revision = 0;

    // Whether a bar's timer runs.
    bool horizontalRunning() const { return horizontal_.running; }
    bool verticalRunning() const { return vertical_.running; }
    bool moving() const { return horizontal_.running || vertical_.running; }
    // Whether the horizontal timer is the tagged one, and its tag.
    bool horizontalTagged() const { return horizontal_.key.has_value(); }

  private:
    // A repeating timer as the clock sees it: ticks at start + k × interval, k ≥ 1, after the
    // optional tick at start itself.
    struct BarClock {
        bool running = false;
        platform::TimePoint start{};
        platform::Duration interval{};
        long long ticks = 0;
        // The generation a tagged timer was made in.
        std::optional<int> key;
        platform::TimePoint next() const { return start + interval * (ticks + 1); }
    };
    void schedule(BarClock& clock, int level, platform::TimePoint now, std::optional<int> key);
    void horizontalTick(const XYScanArea& area);
    // Whether the tick ended the vertical pass.
    bool verticalTick(const XYScanArea& area);
    void endVerticalPass(platform::TimePoint at, const XYScanArea& area);
    void changed() { ++revision; }
    void wantPointerAt(QPointF point);
    // The middle of bars of this width whose left and lower edges are at x and y.
    QPointF middleOfBarsAt(double x, double y) const {
        return {x + LineThikness / 2, y + LineThikness / 2};
    }
    void placeVerticalBar(double y, double height);

    // The vertical bar first spans the whole window, until its first tick places it.
    double windowHeight_ = 0;
    BarClock horizontal_;
    BarClock vertical_;
};
