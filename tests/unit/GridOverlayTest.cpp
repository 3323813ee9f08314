#include <QApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/GridCells.h"
#include "Screens/hands-free/GridWindowController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

// The spoken "Go to <letter> <number>" aims at the centre of the cell in column `letter`
// counted from the left and row `number` counted from the top.
QPointF spokenCellCentre(const QString& name, QSizeF screen) {
    const int column = name.front().unicode() - 'A' + 1;
    const int row = name.mid(1).toInt();
    return {(column - 0.5) * screen.width() / 10, (row - 0.5) * screen.height() / 10};
}

TEST(GridCellsTest, NamesRunAOneToJTenAndMatchTheSpokenCellCentres) {
    for (const QSizeF screen : {QSizeF(1440, 900), QSizeF(1920, 1080), QSizeF(1001, 767)}) {
        QStringList names;
        for (int index = 0; index < gridCells::count; ++index) {
            const QString name = gridCells::name(index);
            names << name;
            SCOPED_TRACE(name.toStdString());
            const QPointF centre = gridCells::frame(index, screen).center();
            const QPointF spoken = spokenCellCentre(name, screen);
            EXPECT_DOUBLE_EQ(centre.x(), spoken.x());
            EXPECT_DOUBLE_EQ(centre.y(), spoken.y());
        }
        EXPECT_EQ(names.mid(0, 10).join(' '), "A1 B1 C1 D1 E1 F1 G1 H1 I1 J1");
        EXPECT_EQ(names.mid(90, 10).join(' '), "A10 B10 C10 D10 E10 F10 G10 H10 I10 J10");
        EXPECT_EQ(names.filter(QRegularExpression("^[K-Z]")).size(), 0);
        EXPECT_EQ(names.removeDuplicates(), 0);
    }
}

// The grid as the standard-mouse manager opens it, over the fake 1440 x 900 screen: cells of
// 144 x 90.
class GridOverlayTest : public fakes::PlatformTest {
  protected:
    GridOverlayTest() {
        standard = platform::currentRecord<StandardMouseModel>(fake.settingsStore);
        standard->gridVisible = 1;
        standard->gridWidth = 3;
        standard->gridColorSelectedIndex = 5;
    }
    ~GridOverlayTest() override {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
        discardSharedGridViewController();
    }

    GridWindowController* open() {
        sharedStanderdMouse().showGridWindow();
        const auto windows = platform::windowsTitled(localizedString("GridWindow"));
        if (windows.isEmpty()) return nullptr;
        return windows.front()->findChild<GridWindowController*>();
    }
    static QImage picture(const GridWindowController& grid) {
        return static_cast<const GridView*>(grid.window())->picture();
    }
    // Whether anything is drawn in the middle of cell A1, where its label sits.
    static bool labelDrawn(const GridWindowController& grid) {
        const QImage image = picture(grid);
        for (int y = 30; y < 60; ++y)
            for (int x = 50; x < 94; ++x)
                if (qAlpha(image.pixel(x, y)) != 0) return true;
        return false;
    }

    std::shared_ptr<StandardMouseModel> standard;
};

TEST_F(GridOverlayTest, WindowCoversTheScreenAtItsLevelAndLetsClicksThrough) {
    auto* grid = open();
    ASSERT_TRUE(grid);
    QWidget* window = grid->window();
    EXPECT_EQ(window->accessibleName(), "GRID");
    EXPECT_EQ(window->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_EQ(platform::windowLevel(window), 1500);
    EXPECT_TRUE(platform::ignoresMouseEvents(window));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(&sharedGridViewController(), grid->contentViewController());
}

// Each cell's border lies inside the cell: a line between two cells is two borders wide.
TEST_F(GridOverlayTest, LinesAreDrawnInsideEachCellInTheChosenColourAndWidth) {
    auto* grid = open();
    ASSERT_TRUE(grid);
    const QImage image = picture(*grid);
    const QColor red = paletteColor(5);
    const struct {
        QPoint point;
        bool drawn;
    } pixels[] = {
        {{0, 45}, true},    {{2, 45}, true},     {{3, 45}, false},   // outer frame, 3 wide
        {{140, 45}, false}, {{141, 45}, true},   {{146, 45}, true},  // A1 | B1: 6 wide
        {{147, 45}, false}, {{700, 87}, true},   {{700, 92}, true},  // row 1 / row 2
        {{700, 80}, false}, {{1439, 899}, true}, {{1436, 896}, false},
    };
    for (const auto& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.point.x() << "," << p.point.y());
        EXPECT_EQ(qAlpha(image.pixel(p.point)) != 0, p.drawn);
        if (p.drawn) EXPECT_EQ(image.pixelColor(p.point), red);
        // Without a compositor the window's shape is what is drawn.
        EXPECT_EQ(grid->window()->mask().contains(p.point), p.drawn);
    }
    EXPECT_TRUE(labelDrawn(*grid));
    EXPECT_EQ(grid->window()->mask().intersects(QRect(50, 30, 44, 30)), true);
}

TEST_F(GridOverlayTest, LabelsHideSixSecondsAfterTheyWereShown) {
    auto* grid = open();
    ASSERT_TRUE(grid);
    fake.scheduler.advanceSeconds(5.99);
    EXPECT_TRUE(labelDrawn(*grid));
    fake.scheduler.advanceSeconds(0.01);
    EXPECT_FALSE(labelDrawn(*grid));
    EXPECT_FALSE(grid->window()->mask().intersects(QRect(50, 30, 44, 30)));
    EXPECT_EQ(qAlpha(picture(*grid).pixel(0, 45)), 255) << "the lines stay";
}

TEST_F(GridOverlayTest, ShowingTheLabelsAgainRestartsTheirSixSeconds) {
    auto* grid = open();
    ASSERT_TRUE(grid);
    fake.scheduler.advanceSeconds(3);
    sharedStanderdMouse().showGridLabels();
    fake.scheduler.advanceSeconds(5.99);
    EXPECT_TRUE(labelDrawn(*grid)) << "8.99 s after the grid, 5.99 s after showing again";
    fake.scheduler.advanceSeconds(0.01);
    EXPECT_FALSE(labelDrawn(*grid));

    sharedStanderdMouse().showGridLabels();
    EXPECT_TRUE(labelDrawn(*grid)) << "hidden labels come back at once";
    fake.scheduler.advanceSeconds(6);
    EXPECT_FALSE(labelDrawn(*grid));
}

TEST_F(GridOverlayTest, LabelsStayHiddenWhenTheRulingRecordHasTheGridOff) {
    auto* grid = open();
    ASSERT_TRUE(grid);
    fake.scheduler.advanceSeconds(6);
    standard->gridVisible = 0;
    sharedStanderdMouse().showGridLabels();
    EXPECT_FALSE(labelDrawn(*grid));
    EXPECT_FALSE(grid->contentViewController()->textVisible);
}

TEST_F(GridOverlayTest, ASettingsChangeRedrawsAndKeepsTheLabelState) {
    auto* grid = open();
    ASSERT_TRUE(grid);
    fake.scheduler.advanceSeconds(6);
    standard->gridWidth = 1;
    standard->gridColorSelectedIndex = 6;
    fake.notifications.post("NotificationIdentifier");
    const QImage image = picture(*grid);
    EXPECT_EQ(image.pixelColor(0, 45), paletteColor(6));
    EXPECT_EQ(qAlpha(image.pixel(1, 45)), 0);
    EXPECT_FALSE(labelDrawn(*grid));
}

TEST_F(GridOverlayTest, HandsFreeRecordRulesWhileHandsFreeRuns) {
    auto handsFree = platform::currentRecord<HandsFreeModel>(fake.settingsStore);
    handsFree->gridWidthCount = 5;
    handsFree->gridColorSelectedIndex = 1;
    handsFreeModeOn = true;
    auto* grid = open();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->contentViewController()->gridwidth, 5);
    EXPECT_EQ(picture(*grid).pixelColor(4, 45), paletteColor(1));
    EXPECT_EQ(qAlpha(picture(*grid).pixel(5, 45)), 0);
}

TEST_F(GridOverlayTest, WithoutARecordTheGridIsShownWithNothingDrawn) {
    fake.settingsStore.deleteAll(StandardMouseModel::entityName);
    auto* grid = open();
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->window()->isVisible());
    EXPECT_EQ(grid->contentViewController()->gridwidth, 1.0);
    EXPECT_FALSE(grid->contentViewController()->gridColor.isValid());
    EXPECT_FALSE(grid->window()->mask().intersects(grid->window()->rect())) << "nothing shows";
}

}  // namespace
