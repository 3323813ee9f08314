#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RotatingArc2.h"
#include "tests/fakes/FakePlatform.h"

namespace {

double inSeconds(platform::Duration d) {
    return std::chrono::duration<double>(d).count();
}

// The keyboard's beam over a key area of 600 x 250: angularCount 3 gives a full turn in 20 s.
class KeyboardRadarBeamTest : public fakes::PlatformTest {
  protected:
    KeyboardRadarBeamTest() {
        resetRadarBeamState();
        auto& record = *sharedCommonFunctions().radarMouseModel;
        record.angularCount = 3;
        record.widthCount = 4;
        record.barcolorSelectedIndex = 6;
        keyArea->resize(600, 250);
        arc = RotatingArc2::placeOver(keyArea.get());
    }
    ~KeyboardRadarBeamTest() override { resetRadarBeamState(); }

    void advance(double seconds) { fake.scheduler.advanceSeconds(seconds); }
    void rightPress() {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 100), QPointF(300, 100),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(keyArea.get(), &press);
    }
    QColor pixel(QPoint at) { return keyArea->grab().toImage().pixelColor(at); }

    std::unique_ptr<QWidget> keyArea = std::make_unique<QWidget>();
    RotatingArc2* arc = nullptr;
};

TEST_F(KeyboardRadarBeamTest, StartedItStandsStillOverTheKeysPointingRight) {
    EXPECT_FALSE(arc->isVisible());
    keyArea->show();
    arc->start();
    EXPECT_TRUE(arc->isVisible());
    EXPECT_EQ(arc->geometry(), keyArea->rect());
    EXPECT_TRUE(arc->testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks reach the keys";
    EXPECT_EQ(arc->state().sweepPeriod, 20) << "the doubled period";
    advance(5);
    EXPECT_FALSE(arc->beam().rotation().segment());
    EXPECT_EQ(pixel({300, 0}), paletteColor(6)) << "along the key area's top edge";
    keyArea->resize(800, 300);
    EXPECT_EQ(arc->geometry(), QRect(0, 0, 800, 300));
}

// The first right click sets it sweeping counter-clockwise on screen, a full turn about the
// key area's top-left corner; it points down into the keys three quarters of the way round.
TEST_F(KeyboardRadarBeamTest, RightClicksOnTheKeyboardStartAndReverseTheSweep) {
    keyArea->show();
    arc->start();
    rightPress();
    ASSERT_TRUE(arc->beam().rotation().segment());
    const auto pass = *arc->beam().rotation().segment();
    EXPECT_EQ(pass.from, -6.2832);
    EXPECT_EQ(pass.to, 0);
    EXPECT_NEAR(inSeconds(pass.duration), 20, 1e-6);
    EXPECT_TRUE(arc->state().sweepReversed);
    advance(15);
    EXPECT_EQ(pixel({0, 200}), paletteColor(6));
    EXPECT_NE(pixel({300, 0}), paletteColor(6));

    rightPress();
    EXPECT_FALSE(arc->state().sweepReversed);
    EXPECT_EQ(arc->beam().rotation().segment()->to, -6.2832);

    QMouseEvent left(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(keyArea.get(), &left);
    EXPECT_FALSE(arc->state().sweepReversed) << "left clicks belong to the keys";

    arc->stop();
    EXPECT_FALSE(arc->isVisible());
    EXPECT_FALSE(arc->beam().rotation().segment());
}

// A widget under the beam that counts its paints, as a key does.
class PaintCounter : public QWidget {
  public:
    using QWidget::QWidget;
    int paints = 0;

  protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// The beam wakes the program only while it sweeps, and each frame repaints only the keys it
// left and reached: one far from its path is not painted again.
TEST_F(KeyboardRadarBeamTest, OnlyASweepingBeamTicksAndItRepaintsOnlyWhatItCrossed) {
    auto* farKey = new PaintCounter(keyArea.get());
    farKey->setGeometry(500, 200, 60, 40);
    keyArea->show();
    const auto idle = fake.scheduler.pendingCount();
    arc->start();
    QApplication::processEvents();
    advance(5);
    EXPECT_EQ(fake.scheduler.pendingCount(), idle) << "a still beam runs no timer";

    rightPress();
    EXPECT_GT(fake.scheduler.pendingCount(), idle);
    QApplication::processEvents();
    const int paints = farKey->paints;
    for (int frame = 0; frame < 30; ++frame) {
        advance(1.0 / 30);
        QApplication::processEvents();
    }
    EXPECT_EQ(farKey->paints, paints) << "the first second sweeps above the keys";
    EXPECT_NE(arc->beam().angle(), 0);

    arc->stop();
    EXPECT_EQ(fake.scheduler.pendingCount(), idle) << "a stopped beam runs no timer";
}

// Each beam has its own state: the radar window's sweep and sight are not the keyboard's.
TEST_F(KeyboardRadarBeamTest, TheScreenBeamAndTheKeyboardBeamKeepTheirOwnState) {
    RadarBeam screen;
    screen.showFromCenter = false;
    screen.setUpRadar();
    EXPECT_EQ(radarSweepPeriod, 10);

    arc->start();
    EXPECT_EQ(radarSweepPeriod, 10) << "the keyboard's set-up leaves the radar's period";
    arc->reverse();
    EXPECT_FALSE(radarSweepReversed);
    EXPECT_TRUE(arc->state().sweepReversed);

    screen.handleMouseButton(true, 1, 0);
    EXPECT_TRUE(radarSweepReversed);
    EXPECT_TRUE(arc->state().sweepReversed) << "reversing the radar leaves the keyboard's";
    radarClickState = 1;
    arc->reverse();
    EXPECT_FALSE(arc->state().sweepReversed) << "it reverses whatever the radar window's state";
    EXPECT_FALSE(radarSightInward);
}

}  // namespace
