#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Screens/Radar/IndeterminateAnimation.h"

namespace {

// Records its hooks and whether it was visible when each ran.
class RecordingAnimation : public IndeterminateAnimation {
    friend class BaseView;

  public:
    enum class Step { SetUp, Refresh, Begin, End };
    struct Call {
        Step step;
        bool visible;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // A member of the most derived class, read by the set-up hook.
    int readyMarker = 42;
    int markerAtSetUp = 0;

    void setUpLayers() override {
        markerAtSetUp = readyMarker;
        record(Step::SetUp);
        BaseView::setUpLayers();
    }
    void refreshAppearance() override { record(Step::Refresh); }
    std::vector<Step> steps() const {
        std::vector<Step> result;
        for (const auto& call : calls) result.push_back(call.step);
        return result;
    }

  protected:
    void beginAnimating() override { record(Step::Begin); }
    void endAnimating() override { record(Step::End); }

  private:
    void record(Step step) { calls.push_back({step, !isHidden()}); }
};

using Step = RecordingAnimation::Step;

class AnimatedBaseViewsTest : public ::testing::Test {
  protected:
    AnimatedBaseViewsTest() { view->calls.clear(); }
    std::unique_ptr<RecordingAnimation> view{BaseView::create<RecordingAnimation>()};
};

TEST(AnimatedBaseViewsConstructionTest, SetUpRunsOnceOnTheFinishedViewAndRefreshes) {
    std::unique_ptr<RecordingAnimation> view{BaseView::create<RecordingAnimation>()};
    EXPECT_EQ(view->steps(), (std::vector{Step::SetUp, Step::Refresh}));
    EXPECT_EQ(view->markerAtSetUp, 42) << "derived members are set before the hook runs";
    EXPECT_FALSE(view->animate());
    EXPECT_FALSE(view->displayAfterAnimationEnds());
    EXPECT_EQ(view->background(), QColor::fromRgbF(0.344921875f, 0.4078125f, 0.462890625f));
    EXPECT_EQ(view->foreground(), QColor::fromRgbF(0.258984375f, 0.678515625f, 0.415625f));
    EXPECT_EQ(view->cornerRadius(), 5);
}

TEST_F(AnimatedBaseViewsTest, EveryAppearanceWriteRefreshesOnceAlsoWithAnEqualValue) {
    view->setBackground(view->background());
    view->setForeground(Qt::red);
    view->setCornerRadius(view->cornerRadius());
    // Interface files reach the same setters by name.
    view->setProperty("background", QColor(Qt::blue));
    view->setProperty("cornerRadius", 8.0);
    EXPECT_EQ(view->steps(), std::vector<Step>(5, Step::Refresh));
    EXPECT_EQ(view->background(), QColor(Qt::blue));
    EXPECT_EQ(view->cornerRadius(), 8);
}

TEST_F(AnimatedBaseViewsTest, SwitchingOnUnhidesBeforeBeginningAndOffHidesThenEnds) {
    view->hide();
    view->setAnimate(true);
    view->setAnimate(false);
    const std::vector<RecordingAnimation::Call> expected{{Step::Begin, true}, {Step::End, false}};
    EXPECT_EQ(view->calls, expected);
    EXPECT_TRUE(view->isHidden());
}

TEST_F(AnimatedBaseViewsTest, WritingTheCurrentValueDoesNothing) {
    view->setAnimate(false);
    EXPECT_TRUE(view->calls.empty());
    view->setAnimate(true);
    view->hide();
    view->setAnimate(true);
    EXPECT_EQ(view->steps(), std::vector{Step::Begin});
    EXPECT_TRUE(view->isHidden()) << "an equal write neither shows nor hides";
}

TEST_F(AnimatedBaseViewsTest, DisplayAfterTheAnimationEndsKeepsTheViewVisible) {
    view->setProperty("displayAfterAnimationEnds", true);
    view->setAnimate(true);
    view->setAnimate(false);
    const std::vector<RecordingAnimation::Call> expected{{Step::Begin, true}, {Step::End, true}};
    EXPECT_EQ(view->calls, expected);
    EXPECT_FALSE(view->isHidden());
    EXPECT_FALSE(view->property("animate").isValid()) << "animate is not reachable by name";
}

}  // namespace
