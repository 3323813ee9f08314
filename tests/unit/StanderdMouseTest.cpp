#include <QApplication>

#include <gtest/gtest.h>

#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

enum class Rules { HandsFree, Standard, None };

struct RulingCase {
    const char* name;
    bool handsFree, xy, radar;
    bool handsFreeRecord, standardRecord;
    Rules rules;
};

const RulingCase rulingCases[] = {
    {"standard mouse", false, false, false, true, true, Rules::Standard},
    {"hands-free", true, false, false, true, true, Rules::HandsFree},
    {"hands-free beats a scanning flag", true, true, false, true, true, Rules::HandsFree},
    {"XY mode", false, true, false, true, true, Rules::None},
    {"radar mode", false, false, true, true, true, Rules::None},
    {"hands-free without its record", true, false, false, false, true, Rules::None},
    {"standard mouse without its record", false, false, false, true, false, Rules::None},
};

// The manager's routines on the ruling record, with the windows they open.
class StanderdMouseTest : public fakes::PlatformTest {
  protected:
    ~StanderdMouseTest() override {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedStanderdMouse();
    }
    void setUp(const RulingCase& c) {
        sharedStanderdMouse().closeGridAndXYBarWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.settingsStore.deleteAll(HandsFreeModel::entityName);
        fake.settingsStore.deleteAll(StandardMouseModel::entityName);
        handsFree =
            c.handsFreeRecord ? platform::create<HandsFreeModel>(fake.settingsStore) : nullptr;
        standard =
            c.standardRecord ? platform::create<StandardMouseModel>(fake.settingsStore) : nullptr;
        handsFreeModeOn = c.handsFree;
        xyModeOn = c.xy;
        radarModeOn = c.radar;
    }
    static int count(const char* key) {
        return int(platform::windowsTitled(localizedString(key)).size());
    }

    std::shared_ptr<HandsFreeModel> handsFree;
    std::shared_ptr<StandardMouseModel> standard;
};

TEST_F(StanderdMouseTest, ShowingAnOverlaySetsItInTheRulingRecordOnly) {
    for (const auto& c : rulingCases) {
        SCOPED_TRACE(c.name);
        setUp(c);
        sharedStanderdMouse().showOverlay(false);
        sharedStanderdMouse().showOverlay(true);
        const bool opens = c.rules != Rules::None;
        EXPECT_EQ(count("GridWindow"), opens ? 1 : 0);
        EXPECT_EQ(count("XYBarWindow"), opens ? 1 : 0);
        if (handsFree) {
            EXPECT_EQ(handsFree->gridVisible == 1, c.rules == Rules::HandsFree);
            EXPECT_EQ(handsFree->xyBarVisible == 1, c.rules == Rules::HandsFree);
        }
        if (standard) {
            EXPECT_EQ(standard->gridVisible == 1, c.rules == Rules::Standard);
            EXPECT_EQ(standard->xyBar == 1, c.rules == Rules::Standard);
        }
    }
}

TEST_F(StanderdMouseTest, ClosingAnOverlayClearsItInTheRulingRecordOnly) {
    for (const auto& c : rulingCases) {
        SCOPED_TRACE(c.name);
        setUp(c);
        sharedStanderdMouse().showGridWindow();
        sharedStanderdMouse().showXYBarWindow();
        for (const auto& record : {std::static_pointer_cast<platform::Record>(handsFree),
                                   std::static_pointer_cast<platform::Record>(standard)})
            if (record) {
                record->setValue("gridVisible", 1);
                record->setValue("xyBarVisible", 1);
                record->setValue("xyBar", 1);
            }
        sharedStanderdMouse().closeGridWindow();
        sharedStanderdMouse().closeXYBarWindow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const bool closes = c.rules != Rules::None;
        EXPECT_EQ(count("GridWindow"), closes ? 0 : 1);
        EXPECT_EQ(count("XYBarWindow"), closes ? 0 : 1);
        if (handsFree) {
            EXPECT_EQ(handsFree->gridVisible == 0, c.rules == Rules::HandsFree);
            EXPECT_EQ(handsFree->xyBarVisible == 0, c.rules == Rules::HandsFree);
        }
        if (standard) {
            EXPECT_EQ(standard->gridVisible == 0, c.rules == Rules::Standard);
            EXPECT_EQ(standard->xyBar == 0, c.rules == Rules::Standard);
        }
    }
}

}  // namespace
