#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "Screens/CommonFunctions.h"
#include "Screens/Radar/BeamPen.h"
#include "Screens/Radar/BeamRegion.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "tests/fakes/FakePlatform.h"

namespace {

constexpr double pi = std::numbers::pi;
const QRect screen(0, 0, 1440, 900);  // the fake main screen

// The region that the window's shape is made of against the beam as QPainter paints it, 5 points
// wide, at both pivots and along both axes and the diagonal.
class BeamRegionTest : public fakes::PlatformTest {
  protected:
    BeamRegionTest() {
        resetRadarBeamState();
        sharedCommonFunctions().radarMouseModel->widthCount = 5;
    }
    ~BeamRegionTest() override { resetRadarBeamState(); }

    QImage painted(const QTransform& transform) {
        QImage image(screen.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(beamPen(beam));
        painter.setTransform(transform);
        painter.drawPath(beam.path());
        return image;
    }

    RadarBeam beam;
};

struct Pose {
    const char* name;
    bool fromCentre;
    double degrees;  // below the axis pointing right, clockwise on screen
};

const Pose poses[] = {
    {"centre, 0", true, 0},  {"centre, 45", true, 45},  {"centre, 90", true, 90},
    {"corner, 0", false, 0}, {"corner, 45", false, 45}, {"corner, 90", false, 90},
};

// Whether paint lies in rows [top, bottom) within `reach` columns of x.
bool paintNear(const QImage& image, int x, int top, int bottom, int reach) {
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int dx = -reach; dx <= reach; ++dx)
            if (x + dx >= 0 && x + dx < image.width() && qAlpha(image.pixel(x + dx, y)) > 0)
                return true;
    return false;
}

// Rasterisers may break a tie on a pixel's middle either way, so one pixel aside counts as on.
TEST_F(BeamRegionTest, TheShapeIsThePaintedBeamAndBandsAddOnlyTheirOwnRows) {
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        beam.showFromCenter = pose.fromCentre;
        beam.setUpRadar();
        const QPointF pivot = beam.pivot();
        const QTransform transform = QTransform::fromTranslate(pivot.x(), pivot.y())
                                         .scale(1, -1)
                                         .rotateRadians(-pose.degrees * pi / 180);
        const QImage image = painted(transform);
        for (const int rows : {1, 5}) {
            SCOPED_TRACE(rows);
            const QRegion shape = beamRegion(beam, transform, screen, rows);
            QRegion grown;  // the shape and one pixel round it
            for (const QRect& r : shape) grown += r.adjusted(-1, -1, 1, 1);
            int paintedPixels = 0, shapePixels = 0, paintedOff = 0, shownOff = 0;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x) {
                    const bool paint = qAlpha(image.pixel(x, y)) > 0;
                    const bool inShape = shape.contains(QPoint(x, y));
                    paintedPixels += paint;
                    shapePixels += inShape;
                    paintedOff += paint && !grown.contains(QPoint(x, y));
                    // A band shows only pixels beside paint in the rows of its own band.
                    const int top = y / rows * rows;
                    shownOff += inShape && !paint &&
                                !paintNear(image, x, top - 1, top + rows + 1, rows + 1);
                }
            }
            ASSERT_GT(paintedPixels, 1000);
            EXPECT_EQ(paintedOff, 0) << "the beam shows cut";
            EXPECT_EQ(shownOff, 0) << "the shape shows more than the beam's own rows";
            // At most a line of pixels along the beam apart, where its edge lies on a tie.
            if (rows == 1) EXPECT_NEAR(shapePixels, paintedPixels, screen.width());
        }
    }
}

}  // namespace
