#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "Screens/MainStoryboard.h"
#include "Screens/hands-free/EmojiView.h"
#include "Screens/hands-free/FaceView.h"
#include "Screens/hands-free/FrameExtractor.h"
#include "Screens/hands-free/FrameExtractorDelegate.h"
#include "Screens/hands-free/NoFaceWindowController.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"
#include "tests/unit/ProcessEventsUntil.h"

namespace {

class RecordingDelegate final : public FrameExtractorDelegate {
  public:
    void frameCaptured(const QImage& image) override {
        sizes.push_back(image.size());
        onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
    }
    std::vector<QSize> sizes;
    bool onMainThread = true;
};

class FrameExtractorTest : public fakes::PlatformTest {
  protected:
    fakes::FakeCamera camera;
    RecordingDelegate delegate;
};

TEST_F(FrameExtractorTest, EachPictureReachesTheDelegateOnTheMainThreadAtItsPixelSize) {
    camera->nextPicture = [] { return fakes::blankPicture({640, 480}); };
    FrameExtractor extractor;
    extractor.delegate = &delegate;
    QElapsedTimer elapsed;
    elapsed.start();
    while (delegate.sizes.size() < 2 && elapsed.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_GE(delegate.sizes.size(), 2u);
    EXPECT_EQ(delegate.sizes.front(), QSize(640, 480));
    EXPECT_TRUE(delegate.onMainThread);
}

TEST_F(FrameExtractorTest, WithoutACameraNoPictureIsRead) {
    camera->opens = false;
    FrameExtractor extractor;
    extractor.delegate = &delegate;
    QCoreApplication::processEvents();
    EXPECT_EQ(camera->reads, 0);
    EXPECT_TRUE(delegate.sizes.empty());
}

TEST_F(FrameExtractorTest, ImagesStillQueuedWhenTheExtractorGoesAreDropped) {
    camera->nextPicture = [] { return fakes::blankPicture({64, 48}); };
    {
        FrameExtractor extractor;
        extractor.delegate = &delegate;
        QElapsedTimer elapsed;
        elapsed.start();
        while (camera->reads == 0 && elapsed.elapsed() < 20000) QThread::yieldCurrentThread();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(delegate.sizes.empty());
    // The reader lets go of the camera after its last read, on its own thread.
    EXPECT_TRUE(processEventsUntil([&] { return camera->live == 0; }));
}

TEST_F(FrameExtractorTest, AsksTheCameraFor352By288) {
    camera->nextPicture = [] { return fakes::blankPicture({352, 288}); };
    FrameExtractor extractor;
    ASSERT_TRUE(processEventsUntil([&] { return camera->reads > 0; }));
    EXPECT_EQ(camera->requestedSize, cv::Size(352, 288));
}

// A camera may send grey, four-channel or deeper pictures; what cannot become RGB is skipped.
TEST_F(FrameExtractorTest, PicturesOfEveryKindAreConvertedOrSkipped) {
    const std::vector<cv::Mat> pictures{
        cv::Mat(48, 64, CV_32FC2, cv::Scalar(0.5, 0.5)), cv::Mat(48, 64, CV_16UC3, cv::Scalar(1)),
        cv::Mat(48, 64, CV_8UC1, cv::Scalar(7)), cv::Mat(48, 64, CV_8UC4, cv::Scalar(7)),
        fakes::blankPicture({64, 48})};
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    camera->nextPicture = [pictures, next] { return pictures[(*next)++ % pictures.size()]; };
    FrameExtractor extractor;
    extractor.delegate = &delegate;
    ASSERT_TRUE(processEventsUntil([&] { return delegate.sizes.size() >= 3; }));
    EXPECT_EQ(delegate.sizes.front(), QSize(64, 48));
}

TEST_F(FrameExtractorTest, ItsEndNeverWaitsForAReadInProgress) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    camera->nextPicture = [released] {
        released.wait();
        return fakes::blankPicture({352, 288});
    };
    QElapsedTimer ending;
    {
        FrameExtractor extractor;
        extractor.delegate = &delegate;
        ASSERT_TRUE(processEventsUntil([&] { return camera->reads > 0; }));
        ending.start();
    }
    EXPECT_LT(ending.elapsed(), 100);
    release.set_value();
    EXPECT_TRUE(processEventsUntil([&] { return camera->live == 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(delegate.sizes.empty());
}

TEST(FaceViewTest, TwoViewsGetTheirOwnBorderColours) {
    FaceView first(QRect(0, 0, 10, 10));
    FaceView second(QRect(0, 0, 10, 10));
    EXPECT_NE(first.borderColor(), second.borderColor());
    EXPECT_EQ(first.borderColor().alpha(), 255);
}

TEST(FaceViewTest, UpdateFrameMovesTheViewAndSizesTheEmojiOfAHiddenFace) {
    FaceView view(QRect(10, 10, 100, 80));
    view.updateFrame(QRect());
    EXPECT_TRUE(view.geometry().isEmpty());
    EXPECT_EQ(view.emojiView, nullptr) << "a visible face keeps no emoji";

    view.hiddenFace = true;
    view.updateFrame(QRect(20, 30, 100, 60));
    EXPECT_EQ(view.geometry(), QRect(20, 30, 100, 60));
    ASSERT_NE(view.emojiView, nullptr);
    EXPECT_EQ(view.emojiView->size(), QSize(100, 60));
    EXPECT_DOUBLE_EQ(view.emojiView->font().pointSizeF(), 48);
    EXPECT_EQ(view.emojiView->text(), QString::fromUtf8("\U0001F600"));
}

TEST(NoFaceWindowTest, TheSceneGivesAPanelThatShowsWithoutTakingFocus) {
    auto* controller =
        mainStoryboard().instantiate<NoFaceWindowController>("NoFaceWindowController");
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->facePanel, nullptr);
    EXPECT_TRUE(controller->facePanel->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(controller->window()->windowFlags().testFlag(Qt::Tool));
    delete controller->window();
}

}  // namespace
