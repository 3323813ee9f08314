#pragma once

#include <QString>

#include <optional>
#include <span>

// One up/down counter of a settings pane: its lowering button carries the even tag, its
// raising button the next odd one, and its text field the even tag too.
struct PaneCounter {
    int downTag;
    const char* attribute;
    double lower, upper, step;
    int decimals;             // how the value is shown and printed: 0 whole numbers, 1 halves
    const char* name;         // the diagnostic line: name, "Count== ", value; none prints nothing
    const char* decreaseKey;  // accessibility texts, looked up in the string tables
    const char* increaseKey;

    QString format(double value) const { return QString::number(value, 'f', decimals); }
    bool atLower(double value) const { return value <= lower; }
    bool atUpper(double value) const { return value >= upper; }
    // One press: lowering only above the lower bound, raising only below the upper.
    double stepped(double value, bool raise) const;
};

// The counter that a button's tag names and whether the button raises it; none for a tag of
// no counter.
struct CounterPress {
    const PaneCounter* counter;
    bool raise;
};
std::optional<CounterPress> counterForTag(std::span<const PaneCounter> counters, int tag);
