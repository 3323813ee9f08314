#pragma once

#include <QRegion>
#include <QTransform>

#include "Screens/Radar/RadarBeam.h"

// The pixels within `clip` that the beam's stroke covers under `transform`, widened by `margin` on
// each side (the antialiased edge), with the rows gathered into bands `rows` high: each band holds
// the union of its rows' spans. A region of one rectangle per row costs the X server a rectangle to
// clip, expose and fill for every row of the screen the beam crosses; bands keep that to a few per
// band. Bands start at multiples of `rows`, so a beam standing still keeps its bands. The spans
// come straight from the stroke's edges: building a QRegion per polygon and joining them costs
// more than the whole frame may.
QRegion beamRegion(const RadarBeam& beam, const QTransform& transform, const QRect& clip, int rows,
                   double margin = 0);
