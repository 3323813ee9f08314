#include <gtest/gtest.h>

#include <memory>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RotatingArc.h"
#include "tests/fakes/FakePlatform.h"

namespace {

constexpr QPoint centre{720, 450};

// The beam view as its own window over the fake 1440 x 900 screen, pivot at the centre (a
// sweep of 20 s), 5 points wide in blue, with a sight of 20 points.
class RotatingArcTest : public fakes::PlatformTest {
  protected:
    RotatingArcTest() {
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.angularCount = 3;
        record.widthCount = 5;
        record.sightViewCount = 10;
        record.barcolorSelectedIndex = 6;
        radarAxialCount = 5;
        arc.reset(BaseView::create<RotatingArc>());
        arc->setGeometry(0, 0, 1440, 900);
    }
    ~RotatingArcTest() override {
        arc.reset();
        resetRadarBeamState();
    }
    void advance(double seconds) { fake.scheduler.advanceSeconds(seconds); }
    // The solid windows the beam shows in, and its edge.
    std::shared_ptr<fakes::SolidWindowRecord> beamWindow() const { return made(0); }
    std::shared_ptr<fakes::SolidWindowRecord> edgeWindow() const { return made(1); }
    std::shared_ptr<fakes::SolidWindowRecord> made(std::size_t i) const {
        const auto all = fake.solidWindows.of(arc.get());
        return all.size() == 2 ? all[i] : nullptr;
    }

    std::unique_ptr<RotatingArc> arc;
};

TEST_F(RotatingArcTest, MadeWithTheSettingsAndThePlainBeamButNotShown) {
    EXPECT_EQ(arc->beam().LineThikness, 5);
    EXPECT_EQ(arc->beam().barColor, paletteColor(6));
    EXPECT_EQ(radarSweepPeriod, 20);
    EXPECT_EQ(arc->beam().farEdge(), 0);
    EXPECT_FALSE(arc->isVisible());
    EXPECT_FALSE(arc->animate());
}

TEST_F(RotatingArcTest, SwitchedOnTheShapeAndThePaintFollowTheAngleOnFrameTicks) {
    arc->setAnimate(true);
    ASSERT_TRUE(arc->isVisible());
    EXPECT_TRUE(arc->beamShape().contains(centre + QPoint(300, 0))) << "pointing right at first";

    advance(5);  // a quarter turn clockwise: pointing down
    EXPECT_TRUE(arc->beamShape().contains(centre + QPoint(0, 300)));
    EXPECT_FALSE(arc->beamShape().contains(centre + QPoint(300, 0)));
    EXPECT_FALSE(arc->beamShape().contains(centre + QPoint(0, -300)));
    // The beam is a solid window of its shape; the view's own window shows nothing but the click
    // ring, which is not shown.
    const auto beam = beamWindow();
    ASSERT_TRUE(beam);
    EXPECT_TRUE(beam->shown);
    EXPECT_EQ(beam->geometry, QRectF(0, 0, 1440, 900));
    EXPECT_EQ(beam->shape, arc->beamShape());
    EXPECT_EQ(beam->color, paletteColor(6));
    EXPECT_FALSE(arc->mask().intersects(arc->rect()));

    advance(5);
    EXPECT_TRUE(arc->beamShape().contains(centre + QPoint(-300, 0)));
    EXPECT_FALSE(arc->beamShape().contains(centre + QPoint(0, 300)));
}

// The beam shows over anything, a control of its own colour too: an edge of a contrasting colour
// runs along both its sides, white along a dark beam and black along a light one.
TEST_F(RotatingArcTest, AnEdgeOfAContrastingColourRunsAlongBothSidesOfTheBeam) {
    arc->setAnimate(true);
    advance(5);  // pointing down
    const auto edge = edgeWindow();
    ASSERT_TRUE(edge && edge->shape);
    EXPECT_TRUE(edge->shown);
    EXPECT_EQ(edge->color, QColor(Qt::white)) << "along a blue beam";
    EXPECT_EQ(edge->geometry, beamWindow()->geometry);
    EXPECT_FALSE(edge->shape->intersects(arc->beamShape())) << "never over the beam";
    const QRect across = arc->beamShape().intersected(QRect(0, 750, 1440, 1)).boundingRect();
    ASSERT_FALSE(across.isEmpty());
    EXPECT_TRUE(edge->shape->contains(QPoint(across.left() - 1, 750)));
    EXPECT_TRUE(edge->shape->contains(QPoint(across.right() + 1, 750)));

    sharedCommonFunctions().radarMouseModel->barcolorSelectedIndex = 9;  // yellow
    arc->setUpRadar();
    EXPECT_EQ(edge->color, QColor(Qt::black)) << "along a yellow beam";
}

// The shape's bands are a line width high, and taller where the view is so tall that more than
// about 270 would cost the X server too much for each frame.
TEST_F(RotatingArcTest, TheShapesBandsAreALineHighOrTallerOnATallView) {
    struct Case {
        int height;
        int band;
    };
    for (const Case c : {Case{900, 5}, Case{2700, 10}}) {
        SCOPED_TRACE(c.height);
        arc->setGeometry(0, 0, 1440, c.height);
        arc->setAnimate(true);
        advance(2.5);  // pointing down and right, across many bands
        const QRegion& shape = arc->beamShape();
        ASSERT_GT(shape.rectCount(), 10);
        for (const QRect& rect : shape) {
            EXPECT_EQ(rect.top() % c.band, 0) << rect.top();
            EXPECT_EQ(rect.height() % c.band, 0) << rect.height();
        }
        arc->setAnimate(false);
    }
}

TEST_F(RotatingArcTest, TheSightIsACircleOnTheBeamWithTheBeamBrokenUnderIt) {
    arc->show();
    arc->beam().handleClick(0);
    advance(0.495);  // the sight 50 points out: its circle spans 50 to 70
    EXPECT_EQ(radarSightOffset, 50);
    const QRegion& shape = arc->beamShape();
    EXPECT_TRUE(shape.contains(centre + QPoint(25, 0)));
    EXPECT_FALSE(shape.contains(centre + QPoint(60, 0))) << "inside the circle";
    EXPECT_TRUE(shape.contains(centre + QPoint(60, -10)));
    EXPECT_TRUE(shape.contains(centre + QPoint(60, 9)));
    EXPECT_TRUE(shape.contains(centre + QPoint(200, 0)));
}

TEST_F(RotatingArcTest, SwitchedOffTheBeamHidesAndStops) {
    arc->setAnimate(true);
    advance(3);
    arc->setAnimate(false);
    EXPECT_FALSE(arc->isVisible());
    ASSERT_TRUE(beamWindow());
    EXPECT_FALSE(beamWindow()->shown);
    EXPECT_FALSE(arc->beam().rotation().segment());
    EXPECT_EQ(arc->beam().angle(), 0);
}

TEST_F(RotatingArcTest, InterfaceFileSettersRunTheSetUpAgain) {
    for (const char* name : {"strokeWidth", "arcLength", "clockWise"}) {
        SCOPED_TRACE(name);
        radarSightOffset = 7;
        sharedCommonFunctions().radarMouseModel->widthCount = 2;
        arc->setProperty(name, arc->property(name));
        EXPECT_EQ(radarSightOffset, 0);
        EXPECT_EQ(arc->beam().LineThikness, 2);
        sharedCommonFunctions().radarMouseModel->widthCount = 5;
    }
    arc->setBackground(Qt::red);
    EXPECT_EQ(arc->beam().LineThikness, 5) << "an appearance change reloads the settings";
}

}  // namespace
