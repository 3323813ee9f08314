#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Screens/AlertBox.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/ScreenView.h"
#include "model/ScreenReadingModel.h"
#include "platform/speech/EspeakSpeechVoices.h"
#include "tests/fakes/FakePlatform.h"

namespace {

class ScreenViewTest : public fakes::PlatformTest {
  protected:
    ~ScreenViewTest() override { AlertBoxWC::closeAlertWindows(); }
    std::shared_ptr<ScreenReadingModel> stored() {
        return platform::currentRecord<ScreenReadingModel>(fake.settingsStore);
    }
    std::unique_ptr<ScreenView> shownPane() {
        auto pane = std::make_unique<ScreenView>();
        pane->resize(700, 500);
        pane->show();
        return pane;
    }
};

struct CounterCase {
    const char* name;
    const char* attribute;
    int tag;
    int start;
    int presses;
    int expected;
    bool downShown, upShown;
};

TEST_F(ScreenViewTest, VolumeAndPitchStepByOneBetween5And100AndStoreEveryPress) {
    const CounterCase cases[] = {
        {"volume 5: up shows the down button", "volume", 101, 5, 1, 6, true, true},
        {"volume at 5 is not lowered", "volume", 100, 5, 1, 5, false, true},
        {"volume 99 up to 100 hides the up button", "volume", 101, 99, 1, 100, true, false},
        {"volume at 100 is written again", "volume", 101, 100, 1, 100, true, false},
        {"pitch 6 down to 5", "pitch", 102, 6, 1, 5, false, true},
        {"pitch 50 up twice", "pitch", 103, 50, 2, 52, true, true},
        // Out of range: shown as stored, steps only towards the range.
        {"volume 3 is shown as it is", "volume", 100, 3, 0, 3, false, true},
        {"volume 3 is not lowered", "volume", 100, 3, 1, 3, false, true},
        {"volume 3 up", "volume", 101, 3, 1, 4, false, true},
        {"pitch 150 is shown as it is", "pitch", 103, 150, 0, 150, true, false},
        {"pitch 150 is not raised", "pitch", 103, 150, 1, 150, true, false},
        {"pitch 150 down", "pitch", 102, 150, 1, 149, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stored()->setValue(c.attribute, c.start);
        auto pane = shownPane();
        const int saves = fake.settingsStore.saveCount;
        std::ostringstream out;
        auto* old = std::cout.rdbuf(out.rdbuf());
        for (int i = 0; i < c.presses; ++i) pane->UpDownAction(c.tag);
        std::cout.rdbuf(old);
        const int down = c.tag & ~1;
        auto* text = findControl<QLabel>(pane.get(), down);
        auto* lower = findControl<PaneButton>(pane.get(), down);
        auto* raise = findControl<PaneButton>(pane.get(), down + 1);
        ASSERT_TRUE(text && lower && raise);
        EXPECT_EQ(text->text(), QString::number(c.expected));
        EXPECT_EQ(lower->isVisible(), c.downShown);
        EXPECT_EQ(raise->isVisible(), c.upShown);
        EXPECT_EQ(stored()->value(c.attribute).toInt(), c.expected);
        EXPECT_EQ(fake.settingsStore.saveCount - saves, c.presses);
        EXPECT_EQ(out.str(), "") << "the screen-reading counters print nothing";
    }
}

TEST_F(ScreenViewTest, TheFlagsAreStoredByTag) {
    auto pane = shownPane();
    pane->btnShowMore->click();
    for (const auto& [tag, attribute] :
         {std::pair{200, "speechEnable"}, std::pair{201, "mouseOver"}}) {
        SCOPED_TRACE(attribute);
        auto* box = findControl<QCheckBox>(pane.get(), tag);
        ASSERT_TRUE(box);
        box->click();
        EXPECT_EQ(stored()->value(attribute).toInt(), 1);
        box->click();
        EXPECT_EQ(stored()->value(attribute).toInt(), 0);
    }
    // A new pane shows what the record holds.
    stored()->mouseOver = 1;
    pane = shownPane();
    EXPECT_FALSE(pane->speechEnableCheckBox->isChecked());
    EXPECT_TRUE(pane->mouseOverCheckBox->isChecked());
}

TEST_F(ScreenViewTest, TheChosenVoiceIsStoredByPositionAndSelectedAtTheNextShowing) {
    fake.speechVoices.voices = {
        {"gmw/en-US", "English (America)"}, {"roa/fr", "French (France)"}, {"roa/pt-BR", ""}};
    auto pane = shownPane();
    fake.speechVoices.finishListing();
    ASSERT_EQ(pane->VoiceComboeBox->count(), 3);
    // A voice without a name is listed by its identifier.
    EXPECT_EQ(pane->VoiceComboeBox->itemText(2), "roa/pt-BR");
    pane->VoiceComboeBox->setCurrentIndex(2);
    pane->selectVoice(ScreenView::VoiceList);
    EXPECT_EQ(stored()->defaultVoiceName.get(), 2);

    pane = shownPane();
    fake.speechVoices.finishListing();
    EXPECT_EQ(pane->VoiceComboeBox->currentIndex(), 2);

    // Voices removed from the system: the first stands in, and the record keeps its choice.
    fake.speechVoices.voices.removeLast();
    pane = shownPane();
    fake.speechVoices.finishListing();
    EXPECT_EQ(pane->VoiceComboeBox->currentIndex(), 0);
    EXPECT_EQ(stored()->defaultVoiceName.get(), 2);
}

TEST_F(ScreenViewTest, OnlyTheLatestVoiceListFillsThePaneAndAClosedPaneIsLeftAlone) {
    fake.speechVoices.voices = {{"gmw/en-US", "English (America)"}};
    auto pane = shownPane();
    pane->hide();
    pane->show();
    ASSERT_EQ(fake.speechVoices.pending.size(), 2u);
    fake.speechVoices.finishListing();
    EXPECT_EQ(pane->VoiceComboeBox->count(), 1);
    pane->hide();
    pane->show();
    pane.reset();
    fake.speechVoices.finishListing();
}

TEST_F(ScreenViewTest, TheScreenReadersSettingsOpenOrTheAlertSaysItIsMissing) {
    auto pane = shownPane();
    fake.screenReader.installed = true;
    pane->openSettingBtn->click();
    EXPECT_EQ(fake.screenReader.preferencesOpened, 1);
    EXPECT_FALSE(alertShowing);

    fake.screenReader.installed = false;
    pane->openSettingBtn->click();
    ASSERT_TRUE(alertShowing);
    ASSERT_TRUE(sharedCommonFunctions().alertBoxWC);
    EXPECT_TRUE(
        sharedCommonFunctions().alertBoxWC->contentViewController()->messageLbl->text().contains(
            "No screen reader is installed"));
    // OK only closes.
    EXPECT_EQ(alertType, informationAlertType);
}

TEST(EspeakSpeechVoicesTest, TheVoiceTableGivesFilesAndNames) {
    const QByteArray output =
        "Pty Language       Age/Gender VoiceName          File                 Other Languages\n"
        " 5  af              --/M      Afrikaans          gmw/af               \n"
        " 2  en-gb           --/M      English_(Great_Britain) gmw/en               (en 2)\n"
        " 5  yue             --/M      Chinese_(Cantonese) sit/yue              (zh-yue 5)(zh 8)\n"
        " broken line\n";
    const auto voices = platform::EspeakSpeechVoices::parseVoiceList(output);
    ASSERT_EQ(voices.size(), 3);
    EXPECT_EQ(voices[0].identifier, "gmw/af");
    EXPECT_EQ(voices[0].name, "Afrikaans");
    EXPECT_EQ(voices[1].identifier, "gmw/en");
    EXPECT_EQ(voices[1].name, "English (Great Britain)");
    EXPECT_EQ(voices[2].name, "Chinese (Cantonese)");
}

// The installed synthesiser, asked without waiting on the main thread.
TEST(EspeakSpeechVoicesTest, TheInstalledSynthesiserListsItsVoicesAfterTheCallReturns) {
    platform::EspeakSpeechVoices voices;
    QEventLoop loop;
    bool answered = false;
    QList<platform::SpeechVoices::Voice> listed;
    voices.listVoices([&](const auto& v) {
        answered = true;
        listed = v;
        loop.quit();
    });
    EXPECT_FALSE(answered);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(answered);
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_TRUE(std::any_of(listed.begin(), listed.end(),
                            [](const auto& v) { return v.name == "English (America)"; }));
}

}  // namespace
