#include <QApplication>

#include <cstdlib>

#include <gtest/gtest.h>

#include "Screens/AlertBoxWC.h"
#include "Screens/ApplicationTermination.h"
#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/L102Localizer.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

class AlertDialogTest : public fakes::PlatformTest {
  protected:
    AlertDialogTest() {
        setTerminationReply([this](QObject*) { ++terminations; });
    }
    ~AlertDialogTest() override {
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setTerminationReply(nullptr);
    }
    AlertBox* open(int type, bool showCancel = true, std::function<void(int)> completion = {}) {
        auto& hub = sharedCommonFunctions();
        hub.showAlertWithCompletion("Title", "Message", showCancel, type, std::move(completion));
        return hub.alertBoxWC ? hub.alertBoxWC->contentViewController() : nullptr;
    }
    static int openDialogs() { return AlertBoxWC::alertWindows().size(); }
    static void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    int terminations = 0;
};

struct OkCase {
    int type;
    QStringList scripts;
    int terminations;
};

TEST_F(AlertDialogTest, OkDoesWhatTheAlertTypeSays) {
    const OkCase cases[] = {
        {0, {}, 1}, {1, {}, 1}, {2, {"allowDictation"}, 0}, {3, {"keyBoardLayout"}, 0}, {6, {}, 0},
    };
    for (const auto& c : cases) {
        fake.scriptRunner.ran.clear();
        terminations = 0;
        std::vector<int> reported;
        auto* box = open(c.type, true, [&](int answer) { reported.push_back(answer); });
        ASSERT_TRUE(box) << c.type;
        EXPECT_TRUE(alertShowing);
        EXPECT_EQ(platform::windowLevel(box->window()), 9998);
        box->okBtn->click();
        EXPECT_EQ(reported, std::vector<int>{0}) << c.type;
        EXPECT_EQ(fake.scriptRunner.ran, c.scripts) << c.type;
        EXPECT_EQ(terminations, c.terminations) << c.type;
        EXPECT_FALSE(alertShowing) << c.type;
        AlertBoxWC::closeAlertWindows();
        settle();
        EXPECT_EQ(openDialogs(), 0) << c.type;
    }
}

// The close question's OK quits for good; the reset's starts the program again, with the
// settings it has just put back.
TEST_F(AlertDialogTest, OnlyTheResetsOkStartsTheProgramAgain) {
    setTerminationReply([](QObject*) { quitApplication(); });
    open(0)->okBtn->click();
    EXPECT_FALSE(restartIsDue());
    settle();
    open(1)->okBtn->click();
    EXPECT_TRUE(restartIsDue());
}

struct LanguageCase {
    const char* language;
    const char* ok;
    const char* cancel;
    const char* closeApp;
};

// The window carries the alert's own title, not a class name; the buttons speak the interface
// language.
TEST_F(AlertDialogTest, TitleAndButtonsAreTheAlertsOwnInTheInterfaceLanguage) {
    L102Localizer::exchangeLocalizationMethods();
    const LanguageCase cases[] = {
        {"en", "OK", "Cancel", "Close App"},    {"fr", "OK", "Annuler", "Fermer l’application"},
        {"es", "Aceptar", "Cancelar", nullptr}, {"da", "OK", "Annuller", nullptr},
        {"it", "OK", "Annulla", nullptr},       {"pt", "OK", "Cancelar", nullptr},
        {"he", "אישור", "ביטול", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        L102Language::setLanguage(c.language);
        const QString title = localizedString("Close App");
        if (c.closeApp) EXPECT_EQ(title, QString::fromUtf8(c.closeApp));
        auto& hub = sharedCommonFunctions();
        hub.showAlert(title, "Message", true, 6);
        ASSERT_TRUE(hub.alertBoxWC);
        auto* box = hub.alertBoxWC->contentViewController();
        EXPECT_EQ(box->window()->windowTitle(), title);
        EXPECT_EQ(box->okBtn->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(box->cancelBtn->text(), QString::fromUtf8(c.cancel));
        box->cancelBtn->click();
        settle();
    }
    L102Language::setLanguage("en");
}

// The message sits right under the title, its label no higher than its text.
TEST_F(AlertDialogTest, TheMessageFollowsTheTitleWithoutAGap) {
    auto* box = open(6);
    ASSERT_TRUE(box);
    box->window()->show();
    QApplication::processEvents();
    const QLabel& message = *box->messageLbl;
    EXPECT_LE(message.geometry().top() - box->titleLbl->geometry().bottom(), 12);
    EXPECT_LE(message.height(), message.heightForWidth(message.width()) + 2);
    // The program's screen, top-left coordinates.
    const QRect screen =
        platform::flippedRect(*platform::display().mainScreenVisibleFrame(), screenSize().height())
            .toRect();
    const QRect frame = box->window()->frameGeometry();
    EXPECT_TRUE(screen.contains(frame));
    // Centred on the screen, give or take what showing it adds to its height.
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 2);
    EXPECT_LE(std::abs(frame.top() - (screen.height() - frame.height()) / 2), 8);
}

TEST_F(AlertDialogTest, CancelOnlyReportsAndCloses) {
    std::vector<int> reported;
    auto* box = open(2, true, [&](int answer) { reported.push_back(answer); });
    ASSERT_TRUE(box);
    box->cancelBtn->click();
    settle();
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_TRUE(fake.scriptRunner.ran.isEmpty());
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(alertShowing);
    EXPECT_EQ(openDialogs(), 0);
}

TEST_F(AlertDialogTest, OneDialogAtATimeAndEachReadsItsOwnCancelFlag) {
    auto* first = open(6, false);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->cancelBtn->isHidden());
    EXPECT_EQ(open(6, true), first);  // dropped while the first is up
    EXPECT_EQ(openDialogs(), 1);
    first->okBtn->click();
    settle();
    auto* second = open(6, true);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->cancelBtn->isHidden());
}

TEST_F(AlertDialogTest, DialogClosedAnyOtherWayReleasesTheLock) {
    auto* box = open(0);
    ASSERT_TRUE(box);
    box->window()->close();
    settle();
    EXPECT_FALSE(alertShowing);
    EXPECT_TRUE(open(0));
}

TEST_F(AlertDialogTest, VoiceCancelClosesEveryDialogWithoutItsCompletion) {
    int completions = 0;
    open(6, true, [&](int) { ++completions; });
    sharedAlertBox().cancelBtn_Click(nullptr);
    settle();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(openDialogs(), 0);
    EXPECT_FALSE(alertShowing);
}

}  // namespace
