#include <gtest/gtest.h>

#include "platform/display/DevicePixels.h"

namespace {

using platform::DevicePixels;

struct RatioCase {
    double ratio;
    QPointF point;
    QPoint pixel;  // where Qt paints the point
};

// Fractional ratios round half away from zero, as Qt rounds a window's position.
const RatioCase ratioCases[] = {
    {1.0, {157.4, 374.6}, {157, 375}},
    {2.0, {157, 374}, {314, 748}},
    {1.25, {3, 5}, {4, 6}},
    {1.5, {1, 3}, {2, 5}},
    {1.5, {853, 533}, {1280, 800}},
    {1.75, {640, 400}, {1120, 700}},
};

TEST(DevicePixelsTest, APointGoesOutOnThePixelQtPaintsItAtAndComesBackWithinHalfAPixel) {
    for (const auto& c : ratioCases) {
        SCOPED_TRACE(testing::Message()
                     << "ratio " << c.ratio << " at " << c.point.x() << ", " << c.point.y());
        const DevicePixels pixels(c.ratio);
        EXPECT_EQ(pixels.toDevice(c.point), c.pixel);
        const QPointF back = pixels.toPoints(QPointF(pixels.toDevice(c.point)));
        EXPECT_LE(std::abs(back.x() - c.point.x()), 0.5 / c.ratio + 1e-9);
        EXPECT_LE(std::abs(back.y() - c.point.y()), 0.5 / c.ratio + 1e-9);
    }
}

TEST(DevicePixelsTest, ARectKeepsItsSizeWhereverItLiesAsQtMapsAWindow) {
    const DevicePixels pixels(1.5);
    // Origin and size are rounded apart: two windows of one size have one size on screen.
    EXPECT_EQ(pixels.toDevice(QRectF(1, 1, 3, 3)), QRect(2, 2, 5, 5));
    EXPECT_EQ(pixels.toDevice(QRectF(2, 2, 3, 3)), QRect(3, 3, 5, 5));
    EXPECT_EQ(pixels.toDevice(QRectF(0, 0, 1280, 800)), QRect(0, 0, 1920, 1200));
}

// Qt keeps a screen's origin in pixels and scales its points about it.
TEST(DevicePixelsTest, ASecondScreensPointsScaleAboutItsOrigin) {
    const DevicePixels pixels(2.0, QPoint(2560, 0));
    EXPECT_EQ(pixels.toDevice(QPointF(2560, 0)), QPoint(2560, 0));
    EXPECT_EQ(pixels.toDevice(QPointF(2660, 50)), QPoint(2760, 100));
    EXPECT_EQ(pixels.toDevice(QRectF(2660, 50, 10, 20)), QRect(2760, 100, 20, 40));
    EXPECT_EQ(pixels.toPoints(QPointF(2760, 100)), QPointF(2660, 50));
}

TEST(DevicePixelsTest, FrameMarginsBecomeWholePoints) {
    EXPECT_EQ(DevicePixels(2).toPoints(QMargins(2, 46, 2, 6)), QMargins(1, 23, 1, 3));
    EXPECT_EQ(DevicePixels(1.5).toPoints(QMargins(3, 35, 3, 5)), QMargins(2, 23, 2, 3));
}

TEST(DevicePixelsTest, ANonsenseRatioScalesNothing) {
    EXPECT_EQ(DevicePixels(0).toDevice(QPointF(10, 20)), QPoint(10, 20));
    EXPECT_EQ(DevicePixels(-2).toPoints(QPointF(10, 20)), QPointF(10, 20));
}

}  // namespace
