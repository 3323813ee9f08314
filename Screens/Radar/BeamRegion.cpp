#include "Screens/Radar/BeamRegion.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <map>
#include <vector>

#include "Screens/Radar/BeamPen.h"

namespace {

using Spans = std::vector<std::pair<int, int>>;  // [left, right) in x, sorted, apart

void addSpan(Spans& spans, int left, int right) {
    spans.emplace_back(left, right);
}

Spans merged(Spans spans) {
    std::sort(spans.begin(), spans.end());
    Spans out;
    for (const auto& [left, right] : spans) {
        if (!out.empty() && left <= out.back().second)
            out.back().second = std::max(out.back().second, right);
        else
            out.emplace_back(left, right);
    }
    return out;
}

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

QRegion bandedRegion(const QRegion& region, int rows) {
    if (rows <= 1 || region.isEmpty()) return region;
    std::map<int, Spans> bands;  // band index to the spans of its rows
    for (const QRect& r : region) {
        const int first = floorDiv(r.top(), rows), last = floorDiv(r.bottom(), rows);
        for (int band = first; band <= last; ++band) addSpan(bands[band], r.left(), r.right() + 1);
    }
    std::vector<QRect> rects;
    Spans previous;
    int previousBand = 0, runStart = 0;
    const auto flush = [&](int endBand) {
        for (const auto& [left, right] : previous)
            rects.emplace_back(left, runStart * rows, right - left, (endBand - runStart) * rows);
    };
    for (auto& [band, spans] : bands) {
        Spans current = merged(std::move(spans));
        // Bands in a row with the same spans are one taller band, as a steep beam's are.
        if (!previous.empty() && band == previousBand + 1 && current == previous) {
            previousBand = band;
            continue;
        }
        flush(previousBand + 1);
        previous = std::move(current);
        previousBand = runStart = band;
    }
    flush(previousBand + 1);
    QRegion banded;
    banded.setRects(rects.data(), int(rects.size()));
    return banded;
}

QRegion beamRegion(const RadarBeam& beam, const QTransform& transform, int rows, double margin) {
    QPen pen = beamPen(beam);
    pen.setWidthF(pen.widthF() + 2 * margin);
    QPainterPathStroker stroker(pen);
    QRegion covered;
    for (const QPolygonF& polygon : stroker.createStroke(beam.path()).toFillPolygons(transform))
        covered += QRegion(polygon.toPolygon(), Qt::WindingFill);
    return bandedRegion(covered, rows);
}
