#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/ApplicationTermination.h"
#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/GeneralView.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/PopoverHost.h"
#include "Screens/settings/RestoreDefaultSettings.h"
#include "model/GeneralModel.h"
#include "platform/login/XdgAutostartLoginItems.h"
#include "tests/unit/SqlitePaneStore.h"

namespace {

const char* const dictationDomain = "com.apple.speech.recognition.AppleSpeechRecognition.prefs";
const char* const assistantDomain = "com.apple.assistant";

struct RecordingHost : PopoverHost {
    void showToolbarPopover() override { ++toolbar; }
    void showColorPickerPopover(QObject*) override {}
    int toolbar = 0;
};

class GeneralPaneTest : public SqlitePaneStore {
  protected:
    GeneralPaneTest() {
        // The hub takes its records from the real store.
        discardSharedCommonFunctions();
        popoverHost = &host;
        toolbarPopover = &toolbar;
        setTerminationReply([this](QObject*) { ++terminations; });
    }
    ~GeneralPaneTest() override {
        setTerminationReply(nullptr);
        popoverHost = nullptr;
        toolbarPopover = nullptr;
        colorPickerPopover = nullptr;
        discardSharedCommonFunctions();
    }
    std::unique_ptr<GeneralView> shownPane() {
        sharedCommonFunctions();
        auto pane = std::make_unique<GeneralView>();
        pane->resize(900, 700);
        pane->show();
        return pane;
    }
    void record(const char* name) {
        tokens.push_back(platform::notifications().addObserver(
            name, [this, name](auto&) { posted.push_back(name); }));
    }
    // Both keys hold the locale; none written when it is null.
    void expectDictationLocale(const char* locale) {
        const QVariant expected = locale ? QVariant(QString(locale)) : QVariant();
        EXPECT_EQ(fake.preferences.suite(dictationDomain)->value("DictationIMLocaleIdentifier"),
                  expected);
        EXPECT_EQ(fake.preferences.suite(assistantDomain)->value("Session Language"), expected);
    }
    void clearDictationLocale() {
        fake.preferences.suite(dictationDomain)->remove("DictationIMLocaleIdentifier");
        fake.preferences.suite(assistantDomain)->remove("Session Language");
    }
    QStringList languages() {
        return fake.preferences.standard().value("AppleLanguages").toStringList();
    }

    RecordingHost host;
    platform::Popover toolbar;
    int terminations = 0;
    std::vector<platform::ObserverToken> tokens;
    std::vector<std::string> posted;
};

TEST_F(GeneralPaneTest, TheHighlightedLanguageIsTheOneInUse) {
    const struct {
        const char* code;
        int tag;
    } cases[] = {{"da", 100}, {"en", 101}, {"es", 102}, {"fr", 103},
                 {"he", 104}, {"it", 105}, {"pt", 106}, {"de", 106}};
    for (const auto& c : cases) EXPECT_EQ(languageTagForCode(c.code), c.tag) << c.code;
    auto general = platform::currentRecord<GeneralModel>(*store);
    general->languageBtnTag = 101;
    store->save();
    L102Language::setLanguage("fr");
    auto pane = shownPane();
    for (int tag = 100; tag <= 106; ++tag)
        EXPECT_EQ(findControl<PaneButton>(pane.get(), tag)->layer.background,
                  tag == 103 ? themeBlueColor() : selectedBackgroundColor())
            << tag;
}

TEST_F(GeneralPaneTest, AModeButtonStoresTheStartUpModeAndLeavesTheRestAlone) {
    auto general = platform::currentRecord<GeneralModel>(*store);
    general->mouseBtnTag = 203;
    general->voiceToolbar = false;
    store->save();
    auto pane = shownPane();
    EXPECT_EQ(pane->radarMouseBtn->layer.background, themeBlueColor());
    EXPECT_EQ(buttonTitleColor(pane->radarMouseBtn), QColor(Qt::white));
    for (auto* other :
         {pane->standardModeBtn.data(), pane->handFreeBtn.data(), pane->xyMouseBtn.data()}) {
        EXPECT_EQ(other->layer.background, selectedBackgroundColor());
        EXPECT_EQ(buttonTitleColor(other), QColor(Qt::black));
    }
    pane->xyMouseBtn->click();
    EXPECT_EQ(stored<GeneralModel>()->mouseBtnTag, 202);
    EXPECT_EQ(pane->xyMouseBtn->layer.background, themeBlueColor());
    EXPECT_EQ(pane->radarMouseBtn->layer.background, selectedBackgroundColor());
    EXPECT_FALSE(pane->voiceToolbar->isChecked());
    EXPECT_TRUE(pane->keyBoardToolbar->isChecked());
    EXPECT_EQ(pane->keyBoardToolbar->layer.background, themeBlueColor());
}

TEST_F(GeneralPaneTest, EachStatusBarBoxStoresItsFlagAndTellsTheWatcher) {
    for (const auto& box : GeneralView::toolbarBoxes()) {
        SCOPED_TRACE(box.notification);
        auto pane = shownPane();
        posted.clear();
        tokens.clear();
        record(box.notification);
        auto* button = ((*pane).*box.button).data();
        ASSERT_TRUE(button->isChecked());
        button->click();
        EXPECT_FALSE((*stored<GeneralModel>()).*box.flag);
        EXPECT_EQ(button->layer.background, selectedBackgroundColor());
        EXPECT_EQ(posted, std::vector<std::string>{box.notification});
        button->click();
        EXPECT_TRUE((*stored<GeneralModel>()).*box.flag);
        EXPECT_EQ(button->layer.background, themeBlueColor());
    }
}

TEST_F(GeneralPaneTest, TheToolbarColourIsStoredFromThePopoverAndFromTheComboBox) {
    record("generalNotification");
    platform::Popover popover;
    colorPickerPopover = &popover;
    auto pane = shownPane();
    popover.show(QRect(0, 0, 10, 10));
    colorPickerKind = 0;
    postColorSelection("orange", 8);
    EXPECT_EQ(stored<GeneralModel>()->barcolorSelectedIndex, 8);
    EXPECT_EQ(stored<GeneralModel>()->btnColor.get(), "orange");
    auto* combo = findControl<QComboBox>(pane.get(), 0);
    EXPECT_EQ(combo->currentIndex(), 8);
    EXPECT_FALSE(popover.isShown());
    combo->setCurrentIndex(3);
    pane->btnDrowpDownColorClicked(0);
    EXPECT_EQ(stored<GeneralModel>()->barcolorSelectedIndex, 3);
    EXPECT_EQ(stored<GeneralModel>()->btnColor.get(), combo->itemText(3));
    EXPECT_EQ(posted, (std::vector<std::string>{"generalNotification", "generalNotification"}));
}

// Start at login on real autostart entries in a temporary configuration folder.
class StartAtLoginTest : public GeneralPaneTest {
  protected:
    void useAutostartFolder(const QString& path) {
        items = std::make_unique<platform::XdgAutostartLoginItems>("/usr/bin/corvane", QDir(path));
        auto services = platform::installed();
        services.loginItems = items.get();
        platform::install(services);
    }
    QTemporaryDir config;
    std::unique_ptr<platform::XdgAutostartLoginItems> items;
};

TEST_F(StartAtLoginTest, TheBoxAddsAndRemovesTheAutostartEntry) {
    const QString autostart = config.filePath("autostart");
    useAutostartFolder(autostart);
    auto pane = shownPane();
    pane->StartCheckBox->click();
    EXPECT_EQ(stored<GeneralModel>()->windowStartUp, 1);
    EXPECT_TRUE(items->contains());
    EXPECT_EQ(QDir(autostart).entryList(QDir::Files).size(), 1);
    pane->StartCheckBox->click();
    EXPECT_EQ(stored<GeneralModel>()->windowStartUp, 0);
    EXPECT_FALSE(items->contains());
    EXPECT_TRUE(QDir(autostart).entryList(QDir::Files).isEmpty());
}

// The box says off after the reset, and the session agrees.
TEST_F(StartAtLoginTest, RestoreDefaultsRemovesTheAutostartEntry) {
    const QString autostart = config.filePath("autostart");
    useAutostartFolder(autostart);
    auto pane = shownPane();
    pane->StartCheckBox->click();
    ASSERT_TRUE(items->contains());
    sharedGeneralView = pane.get();
    restoreDefaultSettings();
    EXPECT_EQ(stored<GeneralModel>()->windowStartUp, 0);
    EXPECT_FALSE(pane->StartCheckBox->isChecked());
    EXPECT_FALSE(items->contains());
    EXPECT_TRUE(QDir(autostart).entryList(QDir::Files).isEmpty());
}

TEST_F(StartAtLoginTest, AFailedAddRevertsTheBoxAndTheRecordAndSaysWhy) {
    // A file where the autostart folder should be: no entry can be written.
    QFile blocker(config.filePath("autostart"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    useAutostartFolder(blocker.fileName());
    auto pane = shownPane();
    pane->StartCheckBox->click();
    EXPECT_FALSE(pane->StartCheckBox->isChecked());
    EXPECT_EQ(stored<GeneralModel>()->windowStartUp, 0);
    EXPECT_EQ(alertTitle, "Start at login");
    EXPECT_TRUE(alertMessage.contains("could not be added"));
}

TEST_F(StartAtLoginTest, AFailedRemovalLeavesTheBoxOnAndSaysWhy) {
    auto services = platform::installed();
    services.loginItems = &fake.loginItems;
    platform::install(services);
    fake.loginItems.present = true;
    fake.loginItems.succeeds = false;
    auto general = platform::currentRecord<GeneralModel>(*store);
    general->windowStartUp = 1;
    store->save();
    auto pane = shownPane();
    pane->StartCheckBox->click();
    EXPECT_TRUE(pane->StartCheckBox->isChecked());
    EXPECT_EQ(stored<GeneralModel>()->windowStartUp, 1);
    EXPECT_TRUE(alertMessage.contains("could not be removed"));
}

TEST_F(GeneralPaneTest, ALanguageChangeStoresItsTagsWritesTheLocaleAndQuits) {
    struct Case {
        const char* inUse;
        int tag;
        int layoutBtnTag;
        QStringList languages;  // empty: untouched
        const char* locale;     // null: none written
        bool popoverClosed;
        int toolbarReopened;
    };
    const Case cases[] = {
        {"en", 103, 104, {"fr", "en"}, "fr-FR", false, 0},
        {"he", 101, 102, {"en", "he"}, "en-US", true, 1},
        {"en", 104, 101, {"he", "en"}, nullptr, true, 1},
        {"da", 100, 100, {}, nullptr, false, 0},
        {"he", 104, 101, {}, nullptr, true, 0},
        {"it", 105, 102, {}, nullptr, false, 0},
        {"en", 102, 102, {"es", "en"}, "es-ES", false, 0},
        {"en", 106, 103, {"pt", "en"}, "pt-BR", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inUse) + " to " + std::to_string(c.tag));
        fake.preferences.standard().setValue("AppleLanguages", QStringList{c.inUse});
        clearDictationLocale();
        auto pane = shownPane();
        toolbar.show(QRect(0, 0, 10, 10));
        host.toolbar = 0;
        terminations = 0;
        pane->confirmLanguageChange(findControl<PaneButton>(pane.get(), c.tag));
        EXPECT_EQ(alertType, 6);
        pane->applyLanguageAndQuit(c.tag, c.inUse, 0);
        fake.scheduler.advanceSeconds(0.5);
        EXPECT_EQ(stored<GeneralModel>()->languageBtnTag, c.tag);
        EXPECT_EQ(stored<SettingsKeyboardModal>()->layoutBtnTag, c.layoutBtnTag);
        EXPECT_EQ(languages(), c.languages.isEmpty() ? QStringList{c.inUse} : c.languages);
        expectDictationLocale(c.locale);
        EXPECT_EQ(!toolbar.isShown(), c.popoverClosed);
        EXPECT_EQ(host.toolbar, c.toolbarReopened);
        EXPECT_EQ(terminations, 1);
    }
}

// The question outlives the settings window: OK still stores the language and quits for the
// restart, which only a quit agreed to makes due.
TEST_F(GeneralPaneTest, ALanguageChangeAnsweredAfterTheWindowClosedStoresAndRestarts) {
    fake.preferences.standard().setValue("AppleLanguages", QStringList{"en"});
    bool agree = false;
    setTerminationReply([&](QObject*) {
        ++terminations;
        if (agree) quitApplication();
    });
    for (const bool agreed : {false, true}) {
        SCOPED_TRACE(agreed ? "quit agreed" : "quit refused");
        agree = agreed;
        terminations = 0;
        auto pane = shownPane();
        pane->confirmLanguageChange(findControl<PaneButton>(pane.get(), 103));
        const auto alert = sharedCommonFunctions().alertBoxWC;
        ASSERT_TRUE(alert && alert->contentViewController());
        const auto answer = alert->contentViewController()->completion;
        ASSERT_TRUE(answer);
        alert->close();
        alertShowing = false;
        pane.reset();
        answer(0);
        EXPECT_EQ(stored<GeneralModel>()->languageBtnTag, 103);
        EXPECT_EQ(stored<SettingsKeyboardModal>()->layoutBtnTag, 104);
        EXPECT_EQ(terminations, 1);
        EXPECT_EQ(restartIsDue(), agreed);
    }
}

// The toolbar colour's list has the rows of the General pane's height.
TEST_F(GeneralPaneTest, TheToolbarColourRowsAreFiftyHigh) {
    auto pane = shownPane();
    auto* combo = findControl<QComboBox>(pane.get(), 0);
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->view()->sizeHintForRow(0), 50);
}

TEST_F(GeneralPaneTest, CancelOrAnotherAlertLeavesTheLanguageAlone) {
    fake.preferences.standard().setValue("AppleLanguages", QStringList{"en"});
    auto pane = shownPane();
    const int before = stored<GeneralModel>()->languageBtnTag;
    pane->applyLanguageAndQuit(103, "en", 1);
    EXPECT_EQ(stored<GeneralModel>()->languageBtnTag, before);
    EXPECT_EQ(languages(), QStringList{"en"});
    EXPECT_EQ(terminations, 0);
}

// The reset on a real store, with the system locale as the desktop keeps it.
TEST_F(GeneralPaneTest, ARestoreLeavesOneDefaultRecordPerEntityAndChoosesTheLanguage) {
    struct Case {
        const char* systemLocale;
        const char* printed;
        QStringList languages;
        int languageBtnTag;
        int layoutBtnTag;
        const char* locale;
    };
    const Case cases[] = {
        {"fr_CA", "fr_CA\nfr\n", {"fr", "en"}, 103, 104, "fr-FR"},
        {"en_US", "en_US\nen\n", {"en", "en"}, 101, 102, "en-US"},
        {"es_ES", "es_ES\nes\n", {"es", "en"}, 102, 102, "es-ES"},
        {"he_IL", "he_IL\nhe\n", {"he", "en"}, 104, 102, nullptr},
        {"da_DK", "da_DK\nda\n", {"da", "en"}, 100, 100, nullptr},
        {"pt_BR", "pt_BR\npt\n", {"pt", "en"}, 106, 103, "pt-BR"},
        {"de_DE", "de_DE\nde\n", {"en", "it"}, 101, 102, nullptr},
        {"_", "_\n", {"en", "it"}, 101, 102, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.systemLocale);
        fake.preferences.standard().setValue("AppleLanguages", QStringList{"it"});
        fake.preferences.standard().remove("isAppLanguageSetUpComplete");
        fake.preferences.suite(platform::Preferences::globalDomain)
            ->setValue("AppleLocale", c.systemLocale);
        clearDictationLocale();
        // Changed settings, and a second record of some entities, as an older version left.
        auto pane = shownPane();
        auto general = sharedCommonFunctions().generalKBModel;
        general->mouseBtnTag = 203;
        general->barcolorSelectedIndex = 9;
        sharedCommonFunctions().clickOptionModel->dwellClick = 7.5;
        platform::create<GeneralModel>(*store);
        platform::create<ClickOptionModel>(*store);
        store->save();
        tokens.clear();
        posted.clear();
        for (const char* name : {"keyBoardSettingDefaultValue", "generalNotification"})
            record(name);

        pane->confirmResetToDefaults();
        EXPECT_EQ(alertType, 1);
        std::ostringstream out;
        auto* old = std::cout.rdbuf(out.rdbuf());
        restoreDefaultSettings();
        std::cout.rdbuf(old);

        EXPECT_EQ(out.str(), c.printed);
        EXPECT_EQ(languages(), c.languages);
        EXPECT_TRUE(fake.preferences.standard().value("isAppLanguageSetUpComplete").toBool());
        expectDictationLocale(c.locale);
        EXPECT_EQ(posted,
                  (std::vector<std::string>{"keyBoardSettingDefaultValue", "generalNotification"}));

        // The file, read anew: one record of every entity, at its defaults.
        const auto reopened = openStore();
        for (const auto& [entity, attributes] : fakes::programDataModel().entities) {
            const auto records = reopened->fetchAll(entity);
            ASSERT_EQ(records.size(), 1u) << entity;
            for (const auto& attribute : attributes) {
                if (attribute.name == "languageBtnTag" || attribute.name == "layoutBtnTag")
                    continue;
                EXPECT_EQ(records[0]->value(attribute.name.c_str()), attribute.defaultValue)
                    << entity << "." << attribute.name;
            }
        }
        EXPECT_EQ(platform::fetchAll<GeneralModel>(*reopened)->front()->languageBtnTag,
                  c.languageBtnTag);
        EXPECT_EQ(platform::fetchAll<SettingsKeyboardModal>(*reopened)->front()->layoutBtnTag,
                  c.layoutBtnTag);
        // The pane that asked shows the new record.
        EXPECT_EQ(pane->generalModel(), sharedCommonFunctions().generalKBModel);
        EXPECT_EQ(findControl<QComboBox>(pane.get(), 0)->currentIndex(),
                  sharedCommonFunctions().generalKBModel->barcolorSelectedIndex);
    }
}

}  // namespace
