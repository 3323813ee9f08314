#include <QApplication>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Screens/CommonFunctions.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/unit/SqlitePaneStore.h"

namespace {

// The keyboard window on a 1440 x 900 screen with the default base size 588 x 245.
class KeyboardWindowTest : public fakes::PlatformTest {
  protected:
    KeyboardWindowTest() { storeKeyboardBaseSize(588, 245); }

    SettingsKeyboardModal& settings() { return *sharedCommonFunctions().settingsKBModal; }
    void storeZoom(int width, int height) {
        settings().widthZoom = width;
        settings().heightZoom = height;
    }
    KeyboardWC* open() {
        keyboard = new KeyboardWC;
        return keyboard;
    }
    KeyboardVC& content() { return *keyboard->contentViewController(); }
    // The window's frame in bottom-left coordinates, as the program places it.
    QRectF frame() const {
        const QRect g = keyboard->window()->geometry();
        return QRectF(g.x(), 900 - g.y() - g.height(), g.width(), g.height());
    }

    QPointer<KeyboardWC> keyboard;
    QPointer<XYMouseVC> xy;
};

struct PlacementCase {
    const char* name;
    std::optional<QPointF> anchor;
    int widthZoom, heightZoom;
    QRectF visibleFrame;
    QSizeF keyArea;
    QPointF origin;
};

TEST_F(KeyboardWindowTest, OpensBesideTheClickAtItsZoomAndWhollyOnTheScreen) {
    const QRectF screen(0, 0, 1440, 900);
    const PlacementCase cases[] = {
        {"above a click near the bottom",
         QPointF(500, 100),
         100,
         100,
         screen,
         {588, 245},
         {206, 140}},
        {"below a click higher up", QPointF(500, 700), 100, 100, screen, {588, 245}, {206, 415}},
        {"width and height each by their own zoom",
         QPointF(500, 100),
         150,
         75,
         screen,
         {882, 183.75},
         {59, 140}},
        {"no text field clicked yet", std::nullopt, 100, 100, screen, {588, 245}, {0, 40}},
        {"a click near the left edge", QPointF(50, 600), 100, 100, screen, {588, 245}, {0, 315}},
        {"a click near the right edge",
         QPointF(1400, 100),
         100,
         100,
         screen,
         {588, 245},
         {832, 140}},
        {"at 150 per cent near the top right",
         QPointF(1430, 895),
         150,
         150,
         screen,
         {882, 367.5},
         {538, 488}},  // in whole points
        {"above a click that the window below it would cover, kept above a panel",
         QPointF(500, 280),
         100,
         100,
         QRectF(0, 60, 1440, 840),
         {588, 245},
         {206, 320}},
        {"above a panel at the bottom",
         std::nullopt,
         100,
         100,
         QRectF(0, 60, 1440, 840),
         {588, 245},
         {0, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.display.visibleFrame = c.visibleFrame;
        autoKeyboardAnchor = c.anchor;
        storeZoom(c.widthZoom, c.heightZoom);
        open();
        EXPECT_EQ(content().keyboardSize(), c.keyArea);
        EXPECT_EQ(keyboardWindowOrigin, c.origin);
        EXPECT_EQ(keyboard->window()->size(), (c.keyArea + QSizeF(20, 20)).toSize());
        EXPECT_TRUE(QRectF(c.visibleFrame).contains(frame()));
        keyboard->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Zooms far out of bounds in the settings file, as another program or an old version left them.
class StoredZoomKeyboardTest : public SqlitePaneStore {};

TEST_F(StoredZoomKeyboardTest, ZoomsStoredFarOutOfBoundsOpenTheKeyboardOnScreenAtTheNearerBound) {
    storeKeyboardBaseSize(588, 245);
    const struct {
        int stored;
        double factor;
    } cases[] = {{-100000, 0.75}, {100000, 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        auto record = platform::currentRecord<SettingsKeyboardModal>(*store);
        record->widthZoom = c.stored;
        record->heightZoom = c.stored;
        ASSERT_FALSE(store->save());
        store = openStore();
        auto services = platform::installed();
        services.settingsStore = store.get();
        platform::install(services);

        QPointer<KeyboardWC> keyboard = new KeyboardWC;
        EXPECT_EQ(keyboard->contentViewController()->keyboardSize(),
                  QSizeF(588 * c.factor, 245 * c.factor));
        EXPECT_TRUE(QRect(0, 0, 1440, 900).contains(keyboard->window()->geometry()))
            << keyboard->window()->geometry().width() << "x"
            << keyboard->window()->geometry().height();
        keyboard->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A dwell user clicks through the bar at the bottom-left corner: the keyboard opening there
// lies above it, so that none of its keys is under the bar.
TEST_F(KeyboardWindowTest, TheKeyboardOpensClearOfTheClickTypeBar) {
    QPointer<AutoClickWC> bar = new AutoClickWC;
    sharedAutoClickWC() = bar;
    bar->showWindow();
    const QRect g = bar->window()->frameGeometry();
    const QRectF barFrame(g.x(), 900 - g.y() - g.height(), g.width(), g.height());
    for (const auto& anchor : {std::optional<QPointF>(), std::optional<QPointF>({60, 30})}) {
        autoKeyboardAnchor = anchor;
        open()->showWindow();
        EXPECT_FALSE(frame().intersects(barFrame))
            << frame().x() << "," << frame().y() << " over the bar at " << barFrame.y();
        keyboard->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bar->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(KeyboardWindowTest, TheOriginFollowsTheWindowAndOutlivesIt) {
    autoKeyboardAnchor = QPointF(500, 100);
    open()->showWindow();
    keyboard->window()->move(300, 200);
    QApplication::processEvents();
    // No window manager frames it here: its frame is the window itself.
    const QRect moved = keyboard->window()->geometry();
    const QPointF origin(moved.x(), 900 - moved.y() - moved.height());
    EXPECT_EQ(keyboardWindowOrigin, origin);
    keyboard->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(keyboardWindowOrigin, origin);
}

struct ZoomStep {
    char press;  // '-' zoom out, '+' zoom in
    double widthFactor, heightFactor;
    int widthPercent, heightPercent;
    const char* printed;
};

struct ZoomCase {
    const char* name;
    int widthZoom, heightZoom;
    std::vector<ZoomStep> steps;
};

std::vector<std::string> zoomLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VALLLLLS") || line.starts_with("Hieght") || line.starts_with("width"))
            lines.push_back(line);
    return lines;
}

TEST_F(KeyboardWindowTest, ZoomButtonsStepBothAxesWithinTheirBounds) {
    const double f93 = 0.9300000071525574, f103 = 1.0299999713897705, f144 = 1.440000057220459;
    const ZoomCase cases[] = {
        {"five steps out from 100",
         100,
         100,
         {{'-', 0.95, 0.95, 95, 95, "VALLLLLS 95,95"},
          {'-', 0.8999999999999999, 0.8999999999999999, 93, 93, "VALLLLLS 93,93"},
          {'-', 0.8499999999999999, 0.8499999999999999, 88, 88, "VALLLLLS 88,88"},
          {'-', 0.7999999999999998, 0.7999999999999998, 83, 83, "VALLLLLS 83,83"},
          {'-', 0.75, 0.75, 75, 75, "VALLLLLS 75,75"},
          {'-', 0.75, 0.75, 75, 75, "VALLLLLS 75,75"}}},
        {"eleven steps in from 100",
         100,
         100,
         {{'+', 1.05, 1.05, 105, 105, "VALLLLLS 105,105"},
          {'+', 1.1, 1.1, 110, 110, "VALLLLLS 110,110"},
          {'+', 1.1500000000000001, 1.1500000000000001, 115, 115, "VALLLLLS 115,115"},
          {'+', 1.2000000000000002, 1.2000000000000002, 120, 120, "VALLLLLS 120,120"},
          {'+', 1.2500000000000002, 1.2500000000000002, 125, 125, "VALLLLLS 125,125"},
          {'+', 1.3000000000000003, 1.3000000000000003, 130, 130, "VALLLLLS 130,130"},
          {'+', 1.3500000000000003, 1.3500000000000003, 135, 135, "VALLLLLS 135,135"},
          {'+', 1.4000000000000004, 1.4000000000000004, 140, 140, "VALLLLLS 140,140"},
          {'+', 1.4500000000000004, 1.4500000000000004, 145, 145, "VALLLLLS 145,145"},
          {'+', 1.5, 1.5, 150, 150, "VALLLLLS 150,150"},
          {'+', 1.5, 1.5, 150, 150, "VALLLLLS 150,150"}}},
        {"in from a stored 93", 93, 93, {{'+', f93 + 0.05, f93 + 0.05, 101, 101, nullptr}}},
        {"out from a stored 103", 103, 103, {{'-', f103 - 0.05, f103 - 0.05, 95, 97, nullptr}}},
        {"in from a stored 144 stops at 150",
         144,
         144,
         {{'+', f144 + 0.05, f144 + 0.05, 150, 150, "VALLLLLS 150,150"}}},
        {"out from beyond 150 comes back within it",
         160,
         160,
         {{'-', 1.5, 1.5, 150, 150, nullptr}}},
        {"in with two zooms: both percents follow the width",
         150,
         75,
         {{'+', 1.5, 0.8, 150, 150, nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storeZoom(c.widthZoom, c.heightZoom);
        open();
        for (std::size_t index = 0; index < c.steps.size(); ++index) {
            const ZoomStep& step = c.steps[index];
            SCOPED_TRACE(index + 1);
            const int savesBefore = fake.settingsStore.saveCount;
            testing::internal::CaptureStdout();
            step.press == '-' ? content().zoomOut() : content().zoomIn();
            const auto lines = zoomLines(testing::internal::GetCapturedStdout());
            EXPECT_EQ(content().widthFactor(), step.widthFactor);
            EXPECT_EQ(content().heightFactor(), step.heightFactor);
            EXPECT_EQ(settings().widthZoom.get(), step.widthPercent);
            EXPECT_EQ(settings().heightZoom.get(), step.heightPercent);
            EXPECT_EQ(fake.settingsStore.saveCount, savesBefore + 1);
            ASSERT_FALSE(lines.empty());
            if (step.printed) EXPECT_EQ(lines.front(), step.printed);
            const QSizeF area(588 * step.widthFactor, 245 * step.heightFactor);
            EXPECT_EQ(content().keyboardSize(), area);
            EXPECT_EQ(keyboard->window()->size(), (area + QSizeF(20, 20)).toSize());
            EXPECT_TRUE(QRectF(0, 0, 1440, 900).contains(frame()));
        }
        keyboard->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KeyboardWindowTest, ZoomingInPrintsBothFactorsInTheirShortestForm) {
    open();
    testing::internal::CaptureStdout();
    content().zoomIn();
    const auto lines = zoomLines(testing::internal::GetCapturedStdout());
    EXPECT_EQ(lines, (std::vector<std::string>{"VALLLLLS 105,105", "Hieght :1.05", "width :1.05"}));
}

TEST_F(KeyboardWindowTest, TheXYWindowIsHiddenForTwoSecondsWhileZooming) {
    xy = new XYMouseVC;
    xyModeWindowController = xy;
    open();
    content().zoomOut();
    EXPECT_EQ(xy->window()->windowOpacity(), 0);
    fake.scheduler.advanceSeconds(1.0);
    content().zoomIn();
    fake.scheduler.advanceSeconds(1.5);
    EXPECT_EQ(xy->window()->windowOpacity(), 1) << "the first press's restore has run";

    // Closing the keyboard does not take the restore with it.
    content().zoomOut();
    keyboard->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fake.scheduler.advanceSeconds(2.0);
    EXPECT_EQ(xy->window()->windowOpacity(), 1);

    // The XY mode stopped in between: nothing is restored and nothing breaks.
    open()->contentViewController()->zoomIn();
    xyModeWindowController = nullptr;
    fake.scheduler.advanceSeconds(2.0);
    EXPECT_EQ(xy->window()->windowOpacity(), 0);
}

TEST_F(KeyboardWindowTest, TheSettingsWindowsZoomResizesWithoutRewritingIt) {
    open();
    storeZoom(150, 75);
    const int savesBefore = fake.settingsStore.saveCount;
    fake.notifications.post("keyboardSizeFromSettings");
    EXPECT_EQ(content().keyboardSize(), QSizeF(882, 183.75));
    EXPECT_EQ(keyboard->window()->size(), QSize(902, 204));
    EXPECT_EQ(settings().widthZoom.get(), 150);
    EXPECT_EQ(settings().heightZoom.get(), 75);
    EXPECT_EQ(fake.settingsStore.saveCount, savesBefore);
    EXPECT_EQ(fake.scheduler.pendingCount(), 0u) << "the XY window is not touched";
}

TEST_F(KeyboardWindowTest, EveryKeyLiesInsideTheKeyAreaAndNoTwoOverlap) {
    for (const QSizeF area :
         {QSizeF(588, 245), QSizeF(315, 131.25), QSizeF(882, 367.5), QSizeF(1323, 183.75)}) {
        SCOPED_TRACE(area.width());
        const auto placed = placeKeys(area);
        int keys = 0;
        for (std::size_t a = 0; a < placed.size(); ++a) {
            if (placed[a].key->kind != KeyKind::Suggestion &&
                std::string(placed[a].key->outlet).ends_with("Key"))
                ++keys;
            EXPECT_TRUE(QRectF(QPointF(), area).contains(placed[a].frame)) << placed[a].key->outlet;
            EXPECT_GT(placed[a].frame.width(), 10);
            for (std::size_t b = a + 1; b < placed.size(); ++b)
                EXPECT_FALSE(placed[a].frame.intersects(placed[b].frame))
                    << placed[a].key->outlet << " " << placed[b].key->outlet;
        }
        EXPECT_EQ(keys, 78);
    }
}

}  // namespace
