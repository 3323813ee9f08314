#pragma once

#include <QRegion>
#include <QTransform>

#include "Screens/Radar/RadarBeam.h"

// Rows of a slanted beam, gathered into bands `rows` high: each band holds the union of its
// rows' spans. A region of one rectangle per row costs the X server a rectangle to clip, expose
// and fill for every row of the screen the beam crosses; bands keep that to a few per band.
// Bands start at multiples of `rows`, so a beam standing still keeps its bands.
QRegion bandedRegion(const QRegion& region, int rows);

// The pixels the beam's stroke covers under `transform`, widened by `margin` on each side (the
// antialiased edge), in bands `rows` high.
QRegion beamRegion(const RadarBeam& beam, const QTransform& transform, int rows, double margin = 0);
