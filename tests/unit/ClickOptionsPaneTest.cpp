#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Screens/settings/CickOptionsView.h"
#include "Screens/settings/PaneControls.h"
#include "model/ClickOptionModel.h"
#include "tests/unit/SqlitePaneStore.h"

namespace {

class ClickOptionsPaneTest : public SqlitePaneStore {
  protected:
    std::unique_ptr<CickOptionsView> shownPane() {
        auto pane = std::make_unique<CickOptionsView>();
        pane->resize(700, 600);
        pane->show();
        // The size counter is among the extra options.
        pane->btnShowMore->click();
        return pane;
    }
    void startWith(const char* attribute, double value) {
        store->deleteAll(ClickOptionModel::entityName);
        platform::create<ClickOptionModel>(*store)->setValue(attribute, value);
        store->save();
    }
    // The notifications the pane posts, each with the dwell time the record held then.
    void record(const char* name) {
        tokens.push_back(platform::notifications().addObserver(name, [this, name](auto&) {
            const auto current = platform::currentRecord<ClickOptionModel>(*store);
            posted.push_back(std::string(name) + "@" + std::to_string(current->dwellClick));
        }));
    }
    std::vector<platform::ObserverToken> tokens;
    std::vector<std::string> posted;
};

struct StepCase {
    const char* name;
    int tag;
    double start;
    double expected;
    const char* text;
    bool downShown, upShown;
    const char* printed;
    bool resetTimer;
};

TEST_F(ClickOptionsPaneTest, CountersStepWithinTheirBoundsAndTheDwellTimeRestartsTheClicker) {
    const StepCase cases[] = {
        {"size up to the top", 101, 59, 60, "60", true, false, "sizeCount== 60\n", false},
        {"size at the bottom", 100, 10, 10, "10", false, true, "sizeCount== 10\n", false},
        {"dwell down to the bottom", 102, 1.5, 1.0, "1.0", false, true, "dwellCount== 1.0\n", true},
        {"dwell at the bottom", 102, 1.0, 1.0, "1.0", false, true, "dwellCount== 1.0\n", false},
        {"dwell up to the top", 103, 9.5, 10.0, "10.0", true, false, "dwellCount== 10.0\n", true},
        {"dwell by half steps", 103, 2.0, 2.5, "2.5", true, true, "dwellCount== 2.5\n", true},
        {"position down to the bottom", 104, 6, 5, "5", false, true, "positionCount== 5\n", false},
        {"position up to the top", 105, 99, 100, "100", true, false, "positionCount== 100\n",
         false},
    };
    record("resetTimer");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& counter = *counterForTag(CickOptionsView::counters(), c.tag)->counter;
        startWith(counter.attribute, c.start);
        auto pane = shownPane();
        posted.clear();
        std::ostringstream out;
        auto* old = std::cout.rdbuf(out.rdbuf());
        pane->UpDownAction(c.tag);
        std::cout.rdbuf(old);
        const int down = c.tag & ~1;
        EXPECT_EQ(findControl<QLabel>(pane.get(), down)->text(), c.text);
        EXPECT_EQ(findControl<PaneButton>(pane.get(), down)->isVisible(), c.downShown);
        EXPECT_EQ(findControl<PaneButton>(pane.get(), down + 1)->isVisible(), c.upShown);
        EXPECT_DOUBLE_EQ(stored<ClickOptionModel>()->value(counter.attribute).toDouble(),
                         c.expected);
        EXPECT_EQ(out.str(), c.printed);
        // The record holds the new time when the clicker hears of it.
        const std::vector<std::string> expected =
            c.resetTimer ? std::vector{"resetTimer@" + std::to_string(c.expected)}
                         : std::vector<std::string>{};
        EXPECT_EQ(posted, expected);
    }
}

TEST_F(ClickOptionsPaneTest, AStoredSizeAtTheTopShowsOnlyTheLoweringButton) {
    startWith("visualSize", 60);
    auto pane = shownPane();
    EXPECT_TRUE(findControl<PaneButton>(pane.get(), 100)->isVisible());
    EXPECT_FALSE(findControl<PaneButton>(pane.get(), 101)->isVisible());
}

TEST_F(ClickOptionsPaneTest, CheckBoxesStoreTheirStateAndTheMouseClickBoxTellsTheOverlay) {
    for (const char* name : {"allowMouseClickOn", "allowMouseClickOff", "resetTimer"}) record(name);
    struct Case {
        int tag;
        const char* attribute;
    };
    for (const auto& c : {Case{200, "visualEffect"}, Case{201, "check"},
                          Case{202, "allowRepeatClick"}, Case{203, "allowMouseClick"}}) {
        SCOPED_TRACE(c.attribute);
        auto pane = shownPane();
        auto* box = findControl<QCheckBox>(pane.get(), c.tag);
        ASSERT_NE(box, nullptr);
        for (int press = 0; press < 2; ++press) {
            posted.clear();
            box->click();
            EXPECT_EQ(stored<ClickOptionModel>()->value(c.attribute).toInt(),
                      box->isChecked() ? 1 : 0);
            std::vector<std::string> expected;
            if (c.tag == 203)
                expected.push_back(
                    std::string(box->isChecked() ? "allowMouseClickOn" : "allowMouseClickOff") +
                    "@" + std::to_string(stored<ClickOptionModel>()->dwellClick));
            EXPECT_EQ(posted, expected);
        }
    }
}

}  // namespace
