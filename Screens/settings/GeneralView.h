#pragma once

#include <QCheckBox>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>

#include "Screens/settings/SettingsPane.h"
#include "model/GeneralModel.h"

// One row of the language buttons: what a press stores and writes once the user agrees to quit.
struct LanguageChange {
    int languageBtnTag;
    const char* code;
    int layoutBtnTag;
    const char* dictationLocale;  // null: none written
};
// None for a tag outside 100 to 106.
std::optional<LanguageChange> languageChangeForTag(int tag);
// The language button that stands for an interface language: "any other" is 106.
int languageTagForCode(const QString& code);

// The General pane: the pointer mode at start, the interface language, the toolbar colour,
// start at login, the log flag and the six status-bar items; its reset button restores every
// setting. Each change is stored at once.
class GeneralView : public SettingsPane {
    Q_OBJECT
  public:
    enum Tag {
        StartAtLogin = 200,
        EnableLog = 201,
        HandsFreeMode = 201,
        XYMode = 202,
        RadarMode = 203,
        StandardMode = 204,
        FirstLanguage = 100,
        LastLanguage = 106
    };

    explicit GeneralView(QWidget* parent = nullptr);

    // The six status-bar check boxes: button, flag of the hub's record, notification.
    struct ToolbarBox {
        QPointer<PaneButton> GeneralView::*button;
        platform::Attribute<bool> GeneralModel::*flag;
        const char* notification;
    };
    static const std::array<ToolbarBox, 6>& toolbarBoxes();

    void setUpControls();
    void applyGeneralModel();
    void clearModeButtons();
    void clearLanguageButtons();
    void selectPointerMode(PaneButton* sender);
    void confirmLanguageChange(PaneButton* sender);
    // The answer to the language question; it needs no pane.
    static void applyLanguageAndQuit(int tag, const QString& codeInUse, int result);
    void toggleStartAtLogin();
    void applyToolbarCheckbox(const ToolbarBox& box);
    void confirmResetToDefaults();
    static void showSettingsWindow();

    // The pane's current record; null until it is shown.
    std::shared_ptr<GeneralModel> generalModel() const;

    QPointer<PaneButton> standardModeBtn, handFreeBtn, xyMouseBtn, radarMouseBtn;
    std::array<QPointer<PaneButton>, 7> languageButtons;
    QPointer<QCheckBox> StartCheckBox, enableCheckBox;
    QPointer<PaneButton> handFreeToolbar, xyToolbar, radarToolbar, voiceToolbar, speechToolbar,
        keyBoardToolbar;
    QPointer<PaneButton> resetButton;

  protected:
    void showEvent(QShowEvent* event) override;
    void colorStored(int dropIndex) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::array<PaneButton*, 4> modeButtons() const;
};

// The pane that asked for the reset; the reset shows the new record in it.
extern QPointer<GeneralView> sharedGeneralView;

// Gives a button of the General pane the selected look (blue, white title) or the plain one.
void setSelectedButtonLook(PaneButton* button);
void setPlainButtonLook(PaneButton* button);
