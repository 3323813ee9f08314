#include "Screens/Radar/BeamPen.h"

QPen beamPen(const RadarBeam& beam) {
    QPen pen(beam.barColor, beam.LineThikness);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
