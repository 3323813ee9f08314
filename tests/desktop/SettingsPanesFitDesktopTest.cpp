#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>

#include "Screens/L102Language.h"
#include "Screens/L102Localizer.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/SettingWindowController.h"
#include "Screens/settings/SettingsPane.h"
#include "Screens/settings/VoiceView.h"
#include "Screens/settings/mouseView.h"
#include "model/GeneralModel.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/SpeechModelFolders.h"

namespace {

using namespace std::chrono_literals;

struct Language {
    const char* code;
    int languageBtnTag;
};
const Language languages[] = {{"da", 100}, {"en", 101}, {"es", 102}, {"fr", 103},
                              {"he", 104}, {"it", 105}, {"pt", 106}};

// Every pane of the settings window, each with its extra options open, in each interface
// language, on a private Xvfb of 1280 x 800 as a user sees it: no control is squeezed below
// its size hint, none lies outside the window or its pane's scroll area, and no title is
// wider than its button. With CORVANE_SCREENSHOTS naming a folder, each pane is saved there.
class SettingsPanesFitDesktopTest : public ::testing::TestWithParam<Language> {
  protected:
    SettingsPanesFitDesktopTest() {
        resetModeState();
        // Texts and direction follow the chosen language, as in the program.
        L102Localizer::exchangeLocalizationMethods();
    }
    ~SettingsPanesFitDesktopTest() override {
        if (controller) controller->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The settings window, shown in the test's interface language.
    void openInTheLanguage() {
        L102Language::setLanguage(GetParam().code);
        platform::currentRecord<GeneralModel>(services.store)->languageBtnTag =
            GetParam().languageBtnTag;
        controller =
            mainStoryboard().instantiate<SettingWindowController>("SettingWindowController");
        ASSERT_TRUE(controller);
        controller->showWindow();
        ASSERT_TRUE(desktop::runEventsUntil([&] { return window()->isVisible(); }, 5s, [] {}));
    }

    void settle() {
        desktop::runEventsUntil([] { return false; }, 150ms, [] {});
    }

    // Opens the extra options of every pane shown.
    void openMoreOptions() {
        for (auto* pane : window()->findChildren<SettingsPane*>())
            if (pane->isVisible() && pane->btnShowMore && !pane->btnShowMore->isChecked())
                pane->btnShowMore->click();
        settle();
    }

    QWidget* window() const { return controller->window(); }

    // What is wrong with the shown pane, one line a fault.
    std::string faults() const {
        std::ostringstream found;
        const QRect windowRect = window()->rect();
        for (auto* control : window()->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(window())) continue;
            const bool kind = qobject_cast<QAbstractButton*>(control) ||
                              qobject_cast<QLabel*>(control) || qobject_cast<QComboBox*>(control);
            if (!kind) continue;
            const QString what =
                QString("%1 \"%2\"")
                    .arg(control->metaObject()->className(),
                         qobject_cast<QAbstractButton*>(control)
                             ? qobject_cast<QAbstractButton*>(control)->text()
                         : qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                          : control->objectName());
            // Inside the scroll area's content where the control scrolls, else the window.
            QWidget* area = window();
            for (auto* scroll : window()->findChildren<QScrollArea*>())
                if (scroll->widget() && scroll->widget()->isAncestorOf(control))
                    area = scroll->widget();
            const QRect placed(control->mapTo(area, QPoint(0, 0)), control->size());
            if (!area->rect().contains(placed))
                found << what.toStdString() << " outside its area\n";
            if (area != window() &&
                !windowRect.contains(QRect(area->parentWidget()->mapTo(window(), QPoint(0, 0)),
                                           area->parentWidget()->size())))
                found << what.toStdString() << ": its scroll area leaves the window\n";
            // A side that is fixed, or a control placed by hand (the side buttons, of the
            // design's width), is the design's, not the layout's: its title must still fit.
            const QSize hint = control->sizeHint();
            const bool byHand = !control->parentWidget()->layout();
            const bool fixedWidth = byHand || control->minimumWidth() == control->maximumWidth();
            const bool fixedHeight = byHand || control->minimumHeight() == control->maximumHeight();
            if ((!fixedWidth && control->width() < hint.width()) ||
                (!fixedHeight && control->height() < hint.height()))
                found << what.toStdString() << " " << control->width() << "x" << control->height()
                      << " below its hint " << hint.width() << "x" << hint.height() << "\n";
            if (auto* button = qobject_cast<PaneButton*>(control)) {
                const QFontMetrics metrics(button->titleFont());
                if (metrics.horizontalAdvance(button->text()) > button->titleRect().width() ||
                    metrics.height() > button->titleRect().height())
                    found << what.toStdString() << " title wider than its button\n";
                // A centred title is the button's whole face: the button grows, the title does
                // not shrink.
                if ((buttonTitleAlignment(button) & Qt::AlignHCenter) &&
                    button->titleFont().pointSizeF() < button->font().pointSizeF())
                    found << what.toStdString() << " title drawn smaller than its font\n";
            }
        }
        return found.str();
    }

    void check(const QString& pane) {
        openMoreOptions();
        SCOPED_TRACE(pane.toStdString());
        EXPECT_EQ(faults(), "");
        const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            window()->grab().save(QString("%1/%2-%3.png").arg(folder, GetParam().code, pane));
        }
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    // Debian's English model, and a French one where a test puts it.
    fakes::SpeechModelFolders folders;
    platform::SphinxSpeechRecognition recognition{
        [this](const QString& language) {
            return language == "fr"
                       ? folders.path("modeles")
                       : platform::SphinxSpeechRecognition::defaultModelFolder(language);
        },
        std::make_shared<platform::PulseAudioInput>()};
    desktop::RealServices services;
    QPointer<SettingWindowController> controller;
};

TEST_P(SettingsPanesFitDesktopTest, EveryPaneWithItsMoreOptionsFitsOrScrolls) {
    ASSERT_NO_FATAL_FAILURE(openInTheLanguage());
    settle();
    EXPECT_EQ(window()->size(), QSize(1260, 610));
    auto* vc = controller->contentViewController();
    check("General");
    const std::pair<int, const char*> sides[] = {
        {KeyboardSettingVC::Keyboard, "Keyboard"},
        {KeyboardSettingVC::Click, "ClickOptions"},
        {KeyboardSettingVC::Screen, "ScreenReading"},
        {KeyboardSettingVC::Voice, "Voice"},
    };
    for (const auto& [tag, name] : sides) {
        vc->switchSettingsPane(tag);
        settle();
        check(name);
    }
    vc->switchSettingsPane(KeyboardSettingVC::Mouse);
    auto* mouse = qobject_cast<mouseView*>(vc->mouseV.data());
    ASSERT_TRUE(mouse);
    const std::pair<int, const char*> tabs[] = {
        {mouseView::Standard, "MouseStandard"},
        {mouseView::HandsFree, "MouseHandsFree"},
        {mouseView::XY, "MouseXY"},
        {mouseView::Radar, "MouseRadar"},
    };
    for (const auto& [tag, name] : tabs) {
        mouse->mouseClickAction(tag);
        settle();
        check(name);
    }
}

// The Voice pane's list of speech models, open, with Debian's English model and a French one
// in a folder of its own: no entry is cut short.
TEST_P(SettingsPanesFitDesktopTest, TheOpenListOfSpeechModelsShowsEveryEntryWhole) {
    ASSERT_TRUE(folders.linkEnglishAcousticModel("modeles/francais/acoustique"));
    ASSERT_TRUE(folders.write("modeles/francais/fr.dict", "aller AE L EY\n"));
    services.install({.speechRecognition = &recognition});
    ASSERT_NO_FATAL_FAILURE(openInTheLanguage());
    controller->contentViewController()->switchSettingsPane(KeyboardSettingVC::Voice);
    settle();
    auto* pane = window()->findChild<VoiceView*>();
    ASSERT_TRUE(pane);
    ASSERT_EQ(pane->engineComboeBox->count(), 2);
    EXPECT_EQ(faults(), "");
    pane->engineComboeBox->showPopup();
    settle();
    QAbstractItemView* list = pane->engineComboeBox->view();
    ASSERT_TRUE(list->isVisible());
    // The list lies on the screen, each entry's text within its width.
    const QRect shown(list->viewport()->mapToGlobal(QPoint(0, 0)), list->viewport()->size());
    EXPECT_TRUE(list->screen()->geometry().contains(shown));
    for (int row = 0; row < pane->engineComboeBox->count(); ++row) {
        const QString entry = pane->engineComboeBox->itemText(row);
        EXPECT_LE(list->fontMetrics().horizontalAdvance(entry), shown.width())
            << entry.toStdString();
    }
    const QString folder = qEnvironmentVariable("CORVANE_SCREENSHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        list->screen()->grabWindow(0).save(
            QString("%1/%2-VoiceModels.png").arg(folder, GetParam().code));
    pane->engineComboeBox->hidePopup();
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsPanesFitDesktopTest, ::testing::ValuesIn(languages),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
