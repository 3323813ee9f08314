#pragma once

#include <QVBoxLayout>

#include "Screens/settings/SettingsPane.h"

// What the XY and radar panes share: two speeds and the pause after a click, the box that
// makes the pointer follow the sight, and under "Show more options" the width, the sight's
// radius and the colour of the bars or beam.
class ScanningSettingsPane : public SettingsPane {
    Q_OBJECT
  public:
    static constexpr int pointerBox = 200;

    // `counters`: the two speeds, the pause, the width and the radius, in that order; one
    // colour.
    ScanningSettingsPane(PaneDescription description, const char* firstSpeed,
                         const char* secondSpeed, QWidget* parent);

  protected:
    // Where a pane puts controls of its own, above the counters.
    QVBoxLayout* column;
    // A speed was stepped: the running mode takes it at once.
    virtual void speedChanged() = 0;

  private:
    void counterStepped(const PaneCounter& counter, bool changed) override;

    const char* speeds_[2];
};
