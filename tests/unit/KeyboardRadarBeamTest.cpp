#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/BeamPen.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/Radar/RotatingArc2.h"
#include "tests/fakes/EventCounter.h"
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

// Standing still along the key area's top edge, the beam would look like a scanning bar: it
// shows from its first sweep on.
TEST_F(KeyboardRadarBeamTest, StartedItStandsStillUnshownUntilItSweeps) {
    EXPECT_FALSE(arc->isVisible());
    keyArea->show();
    arc->start();
    EXPECT_FALSE(arc->isVisible());
    EXPECT_EQ(arc->geometry(), keyArea->rect());
    EXPECT_TRUE(arc->testAttribute(Qt::WA_TransparentForMouseEvents)) << "clicks reach the keys";
    EXPECT_EQ(arc->sweep().sweepPeriod, 20) << "the doubled period";
    advance(5);
    EXPECT_FALSE(arc->beam().rotation().segment());
    EXPECT_NE(pixel({300, 0}), paletteColor(6)) << "no still line along the key area's top edge";
    rightPress();
    EXPECT_TRUE(arc->isVisible()) << "sweeping";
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
    EXPECT_TRUE(arc->sweep().sweepReversed);
    advance(15);
    EXPECT_EQ(pixel({0, 200}), paletteColor(6));
    EXPECT_NE(pixel({300, 0}), paletteColor(6));

    rightPress();
    EXPECT_FALSE(arc->sweep().sweepReversed);
    EXPECT_EQ(arc->beam().rotation().segment()->to, -6.2832);

    QMouseEvent left(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(keyArea.get(), &left);
    EXPECT_FALSE(arc->sweep().sweepReversed) << "left clicks belong to the keys";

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
    advance(1.0 / 30);  // the first frame of the beam, shown now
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

// The largest difference of a channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

int inkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 0;
    return inked;
}

// The beam looks as QPainter strokes its line as long as the screen's diagonal, up to the
// rasteriser's rounding of the antialiased edges, over the keys and, where the pen's mitre pokes
// out behind the pivot, while it points away from them.
TEST_F(KeyboardRadarBeamTest, TheBeamLooksAsItsStrokedLineAtEveryAngle) {
    keyArea->resize(882, 368);  // the largest zoom
    keyArea->show();
    arc->start();
    rightPress();
    constexpr int frames = 60;
    int inkedFrames = 0;
    for (int frame = 0; frame < frames; ++frame) {
        advance(20.0 / frames);
        SCOPED_TRACE(arc->beam().angle());
        QImage painted(arc->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        arc->render(&painted, {}, {}, QWidget::DrawChildren);
        QImage stroked(arc->size(), QImage::Format_ARGB32_Premultiplied);
        stroked.fill(Qt::transparent);
        QPainter painter(&stroked);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(beamPen(arc->beam()));
        painter.setTransform(QTransform().scale(1, -1).rotateRadians(arc->beam().angle()));
        QPainterPath line;
        line.moveTo(0, 0);
        line.lineTo(1697, 0);  // the fake screen's diagonal
        line.closeSubpath();
        painter.drawPath(line);
        painter.end();
        EXPECT_LE(largestDifference(painted, stroked), 12);
        inkedFrames += inkedPixels(stroked) > 0;
    }
    EXPECT_EQ(inkedFrames, frames) << "the mitre shows while the beam points away";
}

// What the screen shows after a sweep of frames, each repainting only what the beam crossed,
// is what a repaint of the whole key area shows: the beam's trail leaves nothing behind.
TEST_F(KeyboardRadarBeamTest, ItsTrailLeavesNoStalePixels) {
    keyArea->setAutoFillBackground(true);
    keyArea->show();
    arc->start();
    QApplication::processEvents();
    rightPress();
    advance(15);
    for (int frame = 0; frame < 150; ++frame) {
        advance(1.0 / 30);
        QApplication::processEvents();
        if (frame % 50 != 49) continue;
        SCOPED_TRACE(arc->beam().angle());
        const QImage shown =
            QGuiApplication::primaryScreen()->grabWindow(keyArea->winId()).toImage();
        const QImage repainted = keyArea->grab().toImage();
        EXPECT_EQ(largestDifference(shown.convertToFormat(repainted.format()), repainted), 0);
    }
}

// Over the keys every frame moves the beam's far end by pixels and is painted; pointing away, only
// the mitre at the corner shows, and a frame is painted once it has moved by a pixel.
TEST_F(KeyboardRadarBeamTest, FramesArePaintedAsOftenAsTheBeamMovesAPixelInView) {
    keyArea->show();
    arc->start();
    rightPress();
    QApplication::processEvents();
    const fakes::EventCounter paints(arc, QEvent::Paint);
    const auto paintsOver = [&](double seconds) {
        const int before = paints.count;
        for (int frame = 0; frame < seconds * 30; ++frame) {
            advance(1.0 / 30);
            QApplication::processEvents();
        }
        return paints.count - before;
    };
    advance(2);
    EXPECT_LE(paintsOver(3), 15) << "pointing away";
    advance(10);
    EXPECT_EQ(paintsOver(3), 90) << "over the keys";
}

// The keyboard's beam acts on the radar window's click state but turns by a sweep of its own:
// neither beam's set-up or reversal times or turns the other's.
TEST_F(KeyboardRadarBeamTest, ItTurnsByItsOwnSweepWhateverTheRadarWindowsDoes) {
    RadarBeam screen;
    screen.showFromCenter = false;
    screen.setUpRadar();
    EXPECT_EQ(radarSweepPeriod, 10);

    arc->start();
    EXPECT_EQ(radarSweepPeriod, 10) << "the keyboard's set-up leaves the radar's period";
    rightPress();
    EXPECT_FALSE(radarSweepReversed);
    EXPECT_TRUE(arc->sweep().sweepReversed);

    screen.handleMouseButton(true, 1, 0);
    EXPECT_TRUE(radarSweepReversed);
    EXPECT_TRUE(arc->sweep().sweepReversed) << "reversing the radar leaves the keyboard's";
}

// While the radar's sight runs out along its frozen beam, a right click on the keyboard sends
// the sight back toward the pivot, as one on the radar window does; the keyboard's own beam
// does not start sweeping for it.
TEST_F(KeyboardRadarBeamTest, ARightClickWhileTheRadarsSightRunsSendsTheSightBack) {
    keyArea->show();
    arc->start();
    RadarBeam screen;
    screen.showFromCenter = false;
    screen.setUpRadar();
    screen.startRotation();
    advance(1);
    screen.handleClick(0);  // the radar window's first click
    radarClickState = 1;
    advance(0.5);
    const double out = radarSightOffset;
    ASSERT_GT(out, 10);

    rightPress();
    EXPECT_TRUE(radarSightInward);
    advance(0.2);
    EXPECT_LT(radarSightOffset, out) << "the sight runs back";
    EXPECT_FALSE(arc->beam().rotation().segment());
}

struct HoldCase {
    const char* name;
    bool radarRuns;
    bool global;  // a click in another application, or in the program's own windows
    bool holds;
    bool clearsFlags;
};

// A click elsewhere holds the keyboard's beam for the radar's pause after it, then the plain
// beam is drawn again and a click state that no radar window holds is cleared. A click of the
// radar window's own is left to it to end, and clicks in the program's own windows hold only
// while such a click is under way.
TEST_F(KeyboardRadarBeamTest, ClicksHoldItForThePauseAfterTheLast) {
    sharedCommonFunctions().radarMouseModel->pauseClickCount = 2;
    const HoldCase cases[] = {
        {"another application's, no radar window", false, true, true, true},
        {"another application's, while the radar clicks", true, true, true, false},
        {"the program's own, while the radar clicks", true, false, true, false},
        {"the program's own, no radar window", false, false, false, false},
    };
    keyArea->show();
    arc->start();
    rightPress();  // sweeping: the hold does not stop it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        radarModeOn = c.radarRuns;
        // The radar window's click under way, or one a closed window left.
        radarClickPending = radarClicking = true;
        const auto click = [&](platform::EventType type) {
            const platform::InputEvent event{.type = type, .location = {100, 100}, .clickCount = 1};
            c.global ? fake.eventMonitors.emitGlobal(event) : fake.eventMonitors.emitLocal(event);
        };
        const auto revision = arc->beam().pathRevision();
        click(platform::EventType::LeftMouseDown);
        advance(1.5);
        click(c.global ? platform::EventType::RightMouseDown : platform::EventType::LeftMouseDown);
        advance(1.9);
        EXPECT_EQ(arc->beam().pathRevision(), revision) << "held 2 s after the last click";
        EXPECT_TRUE(radarClickPending);
        advance(0.2);
        EXPECT_EQ(arc->beam().pathRevision() != revision, c.holds) << "the plain beam again";
        EXPECT_EQ(radarClickPending, !c.clearsFlags);
        EXPECT_EQ(radarClicking, !c.clearsFlags);
        EXPECT_TRUE(arc->beam().rotation().segment()) << "the sweep goes on";
    }
    radarModeOn = false;
}

}  // namespace
