#include "Screens/Radar/BeamRegion.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "Screens/Radar/BeamPen.h"

namespace {

// [left, right) in x of a row in a band.
struct Span {
    int band, left, right;
    auto operator<=>(const Span&) const = default;
};
using Intervals = std::vector<std::pair<int, int>>;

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
    // A stroke's outline may trace the same edge twice: once, with both windings, it is crossed
    // half as often and fills the same pixels.
    const auto place = [](const Edge& e) { return std::tie(e.firstRow, e.endRow, e.x0, e.slope); };
    std::sort(edges.begin(), edges.end(),
              [&](const Edge& a, const Edge& b) { return place(a) < place(b); });
    std::vector<Edge> distinct;
    for (const Edge& e : edges) {
        if (!distinct.empty() && place(distinct.back()) == place(e))
            distinct.back().winding += e.winding;
        else
            distinct.push_back(e);
    }
    std::erase_if(distinct, [](const Edge& e) { return e.winding == 0; });
    return distinct;
}

// One polygon's spans of each row within `clip`, filled by the winding rule, added to `spans`.
// An active edge list: the beam crosses each row with a few edges only.
void addSpans(const QPolygonF& polygon, const QRect& clip, int rows, std::vector<Span>& spans) {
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
        // Kept in order as they come: a row has a few crossings only.
        crossings.clear();
        for (const Edge* e : active) {
            const std::pair crossing{e->x0 + row * e->slope, e->winding};
            crossings.insert(std::upper_bound(crossings.begin(), crossings.end(), crossing),
                             crossing);
        }
        const int band = floorDiv(row, rows);
        int winding = 0;
        double left = 0;
        for (const auto& [x, turn] : crossings) {
            const int before = winding;
            winding += turn;
            if (before == 0) left = x;
            if (before == 0 || winding != 0) continue;
            const int from = std::max(int(std::ceil(left - 0.5)), clip.left());
            const int to = std::min(int(std::ceil(x - 0.5)), clip.right() + 1);
            if (from < to) spans.push_back({band, from, to});
        }
    }
}

// The spans of all bands in one list: a list per band would cost an allocation for every band of
// every frame. One polygon gives them band by band, so that only several need sorting across
// bands; within a band they are sorted where they are joined.
QRegion bandedRegion(const QList<QPolygonF>& polygons, const QRect& clip, int rows) {
    if (clip.isEmpty()) return {};
    std::vector<Span> spans;
    spans.reserve(std::size_t(clip.height()));
    for (const QPolygonF& polygon : polygons) addSpans(polygon, clip, rows, spans);
    if (polygons.size() > 1) std::sort(spans.begin(), spans.end());
    std::vector<QRect> rects;
    Intervals previous, current;
    int runStart = 0;
    // Bands in a row with the same spans are one taller band, as a steep beam's are.
    // The spans come within the clip's columns; the bands are cut to its rows here.
    const auto bandOf = [&](int band, Intervals& joined) {
        if (joined == previous) return;
        const int top = std::max(runStart * rows, clip.top());
        const int bottom = std::min(band * rows, clip.bottom() + 1);
        for (const auto& [left, right] : previous)
            rects.emplace_back(left, top, right - left, bottom - top);
        previous.swap(joined);
        runStart = band;
    };
    std::optional<int> last;
    for (std::size_t i = 0; i < spans.size();) {
        const int band = spans[i].band;
        // A band with no span between two with spans ends a run.
        if (last && band > *last + 1) bandOf(*last + 1, current = {});
        current.clear();
        const auto first = spans.begin() + std::ptrdiff_t(i);
        std::sort(first, std::find_if(first, spans.end(),
                                      [band](const Span& span) { return span.band != band; }));
        for (; i < spans.size() && spans[i].band == band; ++i) {
            const Span& span = spans[i];
            if (!current.empty() && span.left <= current.back().second)
                current.back().second = std::max(current.back().second, span.right);
            else
                current.emplace_back(span.left, span.right);
        }
        bandOf(band, current);
        last = band;
    }
    if (last) bandOf(*last + 1, current = {});
    QRegion banded;
    banded.setRects(rects.data(), int(rects.size()));
    return banded;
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
