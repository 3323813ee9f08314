#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <sstream>

#include "Screens/AlertBox.h"
#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/L102Localizer.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/VoiceView.h"
#include "Screens/voice/VoiceDictaion.h"
#include "model/GeneralModel.h"
#include "model/VoiceCommandModel.h"
#include "platform/status/Popover.h"
#include "platform/status/StatusItem.h"
#include "tests/fakes/FakePlatform.h"

namespace {

// The Voice pane on the fake platform, with the hub and the voice status icon.
class VoiceViewTest : public fakes::PlatformTest {
  protected:
    VoiceViewTest() {
        voiceStatusItem = &statusItem;
        for (const char* name : {"VoiceOnOff", "VoiceOnOffSetting"})
            observers.push_back(fake.notifications.addObserver(
                name, [this, name](auto&) { posted.push_back(name); }));
    }
    ~VoiceViewTest() override {
        AlertBoxWC::closeAlertWindows();
        voiceStatusItem = nullptr;
    }
    CommonFunctions& hub() { return sharedCommonFunctions(); }
    std::shared_ptr<VoiceCommandModel> stored() {
        return platform::currentRecord<VoiceCommandModel>(fake.settingsStore);
    }
    std::unique_ptr<VoiceView> shownPane() {
        auto pane = std::make_unique<VoiceView>();
        pane->resize(700, 500);
        pane->show();
        return pane;
    }
    QString alertText() {
        if (!alertShowing || !hub().alertBoxWC) return {};
        auto* box = hub().alertBoxWC->contentViewController();
        return box->titleLbl->text() + " | " + box->messageLbl->text();
    }

    platform::StatusItem statusItem;
    std::vector<std::string> posted;
    std::vector<platform::ObserverToken> observers;
};

// What the voice box shows, what the flag and the record say, and whether the user was told.
struct VoiceCase {
    const char* name;
    int storedBefore;
    bool recogniserAvailable;
    platform::ListeningFailure refusal;
    // What the alert says, when there is one.
    const char* said;
    bool on;
};

TEST_F(VoiceViewTest, TheVoiceBoxStartsAndStopsVoiceCommandsAndAgreesWithTheFlagAndRecord) {
    const VoiceCase cases[] = {
        {"off, switched on, a recogniser listens", 0, true, {}, nullptr, true},
        {"on, switched off", 1, true, {}, nullptr, false},
        {"off, switched on, no recogniser", 0, false, {}, "no speech recognition", false},
        {"off, switched on, the recogniser refuses",
         0,
         true,
         {platform::ListeningFailure::Cause::NoSpeechModel, "es", {}},
         "no speech model for Spanish",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hub().voiceCommandModel->enableVoice = c.storedBefore;
        voiceCommandsOn = c.storedBefore != 0;
        fake.speechRecognition.available = c.recogniserAvailable;
        fake.speechRecognition.refusal = c.refusal;
        auto pane = shownPane();
        ASSERT_EQ(pane->voiceCheckBox->isChecked(), c.storedBefore != 0);
        posted.clear();
        const int saves = fake.settingsStore.saveCount;

        pane->voiceCheckBox->click();

        EXPECT_EQ(pane->voiceCheckBox->isChecked(), c.on);
        EXPECT_EQ(voiceCommandsOn, c.on);
        EXPECT_EQ(stored()->enableVoice.get(), c.on ? 1 : 0);
        EXPECT_EQ(bool(sharedVoiceDictaion().recognizer), c.on);
        EXPECT_EQ(statusItem.imageName(), c.on ? "toolBarVoiceActive" : "toolBarVoiceDeactive");
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "VoiceOnOff"), 1);
        EXPECT_GT(fake.settingsStore.saveCount, saves);
        const QString alert = alertText();
        EXPECT_EQ(!alert.isEmpty(), c.said != nullptr) << alert.toStdString();
        if (c.said) {
            EXPECT_TRUE(alert.startsWith("Enable dictation!")) << alert.toStdString();
            EXPECT_TRUE(alert.contains(c.said)) << alert.toStdString();
            // Nothing the desktop offers helps: OK only closes, and nothing quits.
            EXPECT_EQ(alertType, informationAlertType);
            EXPECT_FALSE(alertShowsCancel);
        }
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        hub().stopVoiceCommands();
    }
}

// The hub posts "VoiceOnOffSetting" also when starting failed: the box shows the flag, it
// does not flip.
TEST_F(VoiceViewTest, TheVoiceBoxFollowsVoiceCommandsSwitchedElsewhere) {
    auto pane = shownPane();
    // Several showings keep one observer.
    pane->hide();
    pane->show();
    hub().startVoiceCommands();
    EXPECT_TRUE(pane->voiceCheckBox->isChecked());
    hub().stopVoiceCommands();
    EXPECT_FALSE(pane->voiceCheckBox->isChecked());

    fake.speechRecognition.available = false;
    hub().startVoiceCommands();
    EXPECT_FALSE(pane->voiceCheckBox->isChecked());
    EXPECT_FALSE(voiceCommandsOn);
    EXPECT_EQ(stored()->enableVoice.get(), 0);
    // The record is the hub's: the pane writes nothing on the notice.
    const int saves = fake.settingsStore.saveCount;
    fake.notifications.post("VoiceOnOffSetting");
    EXPECT_EQ(fake.settingsStore.saveCount, saves);
}

TEST_F(VoiceViewTest, TheDictationBoxStoresItsFlagAndNothingElse) {
    auto pane = shownPane();
    posted.clear();
    pane->enableCheckBox->click();
    EXPECT_EQ(stored()->enableDictation.get(), 1);
    EXPECT_EQ(stored()->enableVoice.get(), 0);
    EXPECT_FALSE(voiceCommandsOn);
    EXPECT_TRUE(posted.empty());
    pane->enableCheckBox->click();
    EXPECT_EQ(stored()->enableDictation.get(), 0);
}

TEST_F(VoiceViewTest, AFreshStoreGetsARecord) {
    fake.settingsStore.records.clear();
    auto pane = shownPane();
    ASSERT_EQ(fake.settingsStore.records[VoiceCommandModel::entityName].size(), 1u);
    EXPECT_FALSE(pane->voiceCheckBox->isChecked());
}

// What the engine list and the line below it show, in the interface's language, as a screen
// reader reads them.
struct ModelsCase {
    const char* name;
    const char* interfaceLanguage;
    int languageBtnTag;
    std::map<QString, platform::SpeechModelInfo> models;
    QStringList entries;
    int shown;
    QString missing;
};

TEST_F(VoiceViewTest, TheEngineListShowsTheModelOfEachLanguageAndNamesThoseWithout) {
    const platform::SpeechModelInfo english{"PocketSphinx", "/usr/share/pocketsphinx/model/en-us"};
    const platform::SpeechModelInfo french{"PocketSphinx", "/opt/voix/fr"};
    const auto ltr = [](const QString& text) { return QChar(0x2066) + text + QChar(0x2069); };
    const ModelsCase cases[] = {
        {"English only",
         "en",
         101,
         {{"en", english}},
         {"English (" + ltr("PocketSphinx, /usr/share/pocketsphinx/model/en-us") + ")"},
         0,
         "Languages without a speech model: Spanish, French, Italian, Portuguese"},
        {"French interface, French shown",
         "fr",
         103,
         {{"en", english}, {"fr", french}},
         {"Anglais (" + ltr("PocketSphinx, /usr/share/pocketsphinx/model/en-us") + ")",
          "Français (" + ltr("PocketSphinx, /opt/voix/fr") + ")"},
         1,
         QString::fromUtf8("Langues sans modèle vocal : Espagnol, Italien, Portugais")},
        {"Hebrew listens with the English model",
         "he",
         104,
         {{"en", english}, {"fr", french}},
         {QString::fromUtf8("אנגלית (") + ltr("PocketSphinx, /usr/share/pocketsphinx/model/en-us") +
              ")",
          QString::fromUtf8("צרפתית (") + ltr("PocketSphinx, /opt/voix/fr") + ")"},
         0,
         QString::fromUtf8("שפות ללא מודל דיבור: ספרדית, איטלקית, פורטוגזית")},
        {"none at all",
         "it",
         105,
         {},
         {},
         -1,
         QString::fromUtf8(
             "Lingue senza modello vocale: Inglese, Spagnolo, Francese, Italiano, Portoghese")},
        {"every language",
         "en",
         101,
         {{"en", english}, {"es", english}, {"fr", french}, {"it", french}, {"pt", french}},
         {"English (" + ltr("PocketSphinx, /usr/share/pocketsphinx/model/en-us") + ")",
          "Spanish (" + ltr("PocketSphinx, /usr/share/pocketsphinx/model/en-us") + ")",
          "French (" + ltr("PocketSphinx, /opt/voix/fr") + ")",
          "Italian (" + ltr("PocketSphinx, /opt/voix/fr") + ")",
          "Portuguese (" + ltr("PocketSphinx, /opt/voix/fr") + ")"},
         0,
         ""},
    };
    L102Localizer::exchangeLocalizationMethods();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        L102Language::setLanguage(c.interfaceLanguage);
        hub().generalKBModel->languageBtnTag = c.languageBtnTag;
        fake.speechRecognition.models = c.models;
        auto pane = shownPane();
        QStringList entries;
        for (int i = 0; i < pane->engineComboeBox->count(); ++i)
            entries << pane->engineComboeBox->itemText(i);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(pane->engineComboeBox->currentIndex(), c.shown);
        EXPECT_EQ(pane->engineComboeBox->isEnabled(), !c.entries.isEmpty());
        EXPECT_EQ(pane->modelsMissingLabel->isVisible(), !c.missing.isEmpty());
        if (!c.missing.isEmpty()) EXPECT_EQ(pane->modelsMissingLabel->text(), c.missing);

        auto* list = QAccessible::queryAccessibleInterface(pane->engineComboeBox);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->text(QAccessible::Value), c.shown < 0 ? "" : c.entries[c.shown]);
        const auto labels = list->relations(QAccessible::Label);
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.front().first->text(QAccessible::Name), localizedString("Speech engine"));
        ASSERT_EQ(list->childCount(), 1);
        QStringList read;
        for (int i = 0; i < list->child(0)->childCount(); ++i)
            read << list->child(0)->child(i)->text(QAccessible::Name);
        EXPECT_EQ(read, c.entries);
        auto* missing = QAccessible::queryAccessibleInterface(pane->modelsMissingLabel);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->text(QAccessible::Name), pane->modelsMissingLabel->text());
    }
    L102Language::setLanguage("en");
}

TEST_F(VoiceViewTest, EachShowingPrintsTheSynthesisersVoiceList) {
    fake.speechVoices.voices = {{"gmw/en-US", "English (America)"}, {"roa/fr", ""}};
    auto pane = shownPane();
    std::ostringstream out;
    auto* old = std::cout.rdbuf(out.rdbuf());
    fake.speechVoices.finishListing();
    std::cout.rdbuf(old);
    EXPECT_EQ(out.str(), "VOICE LIST ====> (gmw/en-US, roa/fr)\n");
}

TEST_F(VoiceViewTest, TheCommandPageOpensInTheInterfaceLanguageAndTheWindowsClose) {
    const struct {
        int tag;
        const char* language;
    } cases[] = {{100, "en"}, {101, "en"}, {102, "es"}, {103, "fr"},
                 {104, "en"}, {105, "it"}, {106, "pt"}, {0, "en"}};
    platform::Popover popover;
    toolbarPopover = &popover;
    auto pane = shownPane();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        hub().generalKBModel->languageBtnTag = c.tag;
        popover.show(QRect(0, 0, 10, 10));
        fake.workspace.opened.clear();
        pane->showCommandbtn->click();
        ASSERT_EQ(fake.workspace.opened.size(), 1);
        const QUrl page = fake.workspace.opened.front();
        EXPECT_TRUE(page.isLocalFile());
        EXPECT_TRUE(page.toLocalFile().endsWith(QString("/voice-commands.%1.html").arg(c.language)))
            << page.toString().toStdString();
        EXPECT_FALSE(popover.isShown());
    }
    toolbarPopover = nullptr;
}

}  // namespace
