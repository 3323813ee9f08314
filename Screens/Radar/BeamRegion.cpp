#include "Screens/Radar/BeamRegion.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Screens/Radar/BeamPen.h"

namespace {

using Spans = std::vector<std::pair<int, int>>;  // [left, right) in x

// An edge of a polygon over the rows whose middles it crosses, [firstRow, endRow).
struct Edge {
    int firstRow, endRow;
    double x0, slope;  // x at the middle of row 0 of the screen, and per row
    int winding;
};

int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A pixel lies inside when its centre does, as the X server and QRegion(QPolygon) decide.
std::vector<Edge> edgesOf(const QPolygonF& polygon) {
    std::vector<Edge> edges;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (a.y() == b.y()) continue;
        const QPointF top = a.y() < b.y() ? a : b, bottom = a.y() < b.y() ? b : a;
        const double slope = (bottom.x() - top.x()) / (bottom.y() - top.y());
        const int first = int(std::ceil(top.y() - 0.5)), end = int(std::ceil(bottom.y() - 0.5));
        if (first < end)
            edges.push_back(
                {first, end, top.x() + (0.5 - top.y()) * slope, slope, a.y() < b.y() ? 1 : -1});
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });
    return edges;
}

// One polygon's spans of each row within `clip`, filled by the winding rule, added to the spans
// of the rows' bands. An active edge list: the beam crosses each row with a few edges only.
void addSpans(const QPolygonF& polygon, const QRect& clip, int rows, int firstBand,
              std::vector<Spans>& bands) {
    const std::vector<Edge> edges = edgesOf(polygon);
    if (edges.empty()) return;
    int endRow = 0;
    for (const Edge& e : edges) endRow = std::max(endRow, e.endRow);
    std::vector<const Edge*> active;
    std::vector<std::pair<double, int>> crossings;
    std::size_t next = 0;
    for (int row = std::max(edges.front().firstRow, clip.top());
         row < std::min(endRow, clip.bottom() + 1); ++row) {
        for (; next < edges.size() && edges[next].firstRow <= row; ++next)
            active.push_back(&edges[next]);
        std::erase_if(active, [row](const Edge* e) { return e->endRow <= row; });
        crossings.clear();
        for (const Edge* e : active) crossings.emplace_back(e->x0 + row * e->slope, e->winding);
        std::sort(crossings.begin(), crossings.end());
        Spans& band = bands[floorDiv(row, rows) - firstBand];
        int winding = 0;
        double left = 0;
        for (const auto& [x, turn] : crossings) {
            const int before = winding;
            winding += turn;
            if (before == 0) left = x;
            if (before == 0 || winding != 0) continue;
            const int from = std::max(int(std::ceil(left - 0.5)), clip.left());
            const int to = std::min(int(std::ceil(x - 0.5)), clip.right() + 1);
            if (from < to) band.emplace_back(from, to);
        }
    }
}

// The spans sorted and joined where they touch.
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

QRegion bandedRegion(const QList<QPolygonF>& polygons, const QRect& clip, int rows) {
    if (clip.isEmpty()) return {};
    const int firstBand = floorDiv(clip.top(), rows);
    std::vector<Spans> bands(floorDiv(clip.bottom(), rows) - firstBand + 1);
    for (const QPolygonF& polygon : polygons) addSpans(polygon, clip, rows, firstBand, bands);
    std::vector<QRect> rects;
    Spans previous;
    int runStart = 0;
    const auto flush = [&](int endBand) {
        for (const auto& [left, right] : previous)
            rects.emplace_back(left, runStart * rows, right - left, (endBand - runStart) * rows);
    };
    for (int i = 0; i < int(bands.size()); ++i) {
        const int band = firstBand + i;
        Spans current = merged(std::move(bands[i]));
        // Bands in a row with the same spans are one taller band, as a steep beam's are.
        if (current == previous) continue;
        flush(band);
        previous = std::move(current);
        runStart = band;
    }
    flush(firstBand + int(bands.size()));
    QRegion banded;
    banded.setRects(rects.data(), int(rects.size()));
    return banded & clip;
}

}  // namespace

QRegion beamRegion(const RadarBeam& beam, const QTransform& transform, const QRect& clip, int rows,
                   double margin) {
    QPen pen = beamPen(beam);
    pen.setWidthF(pen.widthF() + 2 * margin);
    QPainterPathStroker stroker(pen);
    return bandedRegion(stroker.createStroke(beam.path()).toFillPolygons(transform), clip,
                        std::max(1, rows));
}
