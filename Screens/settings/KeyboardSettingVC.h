#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "Screens/settings/LayerView.h"
#include "Screens/settings/PaneCounter.h"
#include "model/GeneralModel.h"
#include "model/SettingsKeyboardModal.h"
#include "platform/notifications/NotificationCenter.h"

// The content view's frame, bottom-left screen coordinates: beside the desktop's panel when it
// is at least 25 points thick, 95 points above the bottom, 95 points lower than the screen.
QRectF settingsContentFrame(const QSizeF& screen, int dockPosition, double dockSize);

// The interface language and the keyboard layout tag that a stored language tag stands for;
// none for a tag outside 100 to 106.
struct AppLanguage {
    const char* code;
    std::optional<int> layoutBtnTag;  // none: the layout stays
};
std::optional<AppLanguage> appLanguageForTag(int languageBtnTag);

// The settings window's content: a column of six side buttons and the panel that shows the
// chosen pane. The selected side button is drawn as a tab joined to the panel, mirrored for
// Hebrew; the stored interface language is applied each time the window is shown.
class KeyboardSettingVC : public QWidget {
    Q_OBJECT
  public:
    // Tags of the side buttons.
    enum Side {
        General = 220,
        Keyboard = 221,
        Mouse = 222,
        Click = 223,
        Screen = 224,
        Voice = 225
    };
    static constexpr int selectedWidth = 203;
    static constexpr int sideWidth = 201;

    KeyboardSettingVC();

    // What showing the window does (the other platform's view-will-appear).
    void viewWillAppear();
    void sidePanel_Action(int tag);
    void switchSettingsPane(int tag);
    void applyAppLanguage();
    static void reopenToolbarPopover();

    void styleKeyboardPane();
    void styleSideButton(PaneButton* button, const QColor& color, qreal thickness);
    void resetSideButtons(int senderTag);
    void showPaneView(QWidget* pane);
    void updatePanelCorners();

    QPointer<QLabel> copyRightabel;
    QPointer<PaneButton> btnGeneral, keyboardButton, btnMouse, btnClick, btnScreen, btnVoice;
    QPointer<LayerView> bgView1, bgView2, bgView3, bgView4, bgView5, bgView6;
    QPointer<LayerView> keyboardSettingView;
    // The keyboard pane inside the panel and its layout area.
    QPointer<QWidget> keyBoardV, layoutView;
    bool isKeyboardButton = false, isBtnScreen = false, isBtnClick = false, isBtnMouse = false,
         isBtnGeneral = false, isBtnVoice = false;
    QPointer<QWidget> screenV, generalV, mouseV, clickV, voiceV;

    std::shared_ptr<SettingsKeyboardModal> settingsKBModal;
    std::shared_ptr<GeneralModel> generalModel;

    // The keyboard pane (KeyboardSettingVCKeyboard.cpp): zoom counters, layout buttons 100-104
    // and the automatic keyboard's check box 200, on the keyboard record.
    enum KeyboardTag { AutoKeyboard = 200, WidthDown = 210, HeightDown = 212 };
    static const PaneCounter& widthCounter();
    static const PaneCounter& heightCounter();
    void applyKeyboardSettings();
    void stepWidthZoom(int tag);
    void stepHeightZoom(int tag);
    void selectKeyboardLayout(int tag);
    void toggleAutoKeyboard(int tag);
    void resetLayoutButton(PaneButton* button);
    void resetKeyboardSettings();

    int widthCount = 75, heightCount = 75;
    QPointer<QLabel> widthText, heightText;
    // The lowering buttons are the "up" ones, as they were named on the other platform.
    QPointer<PaneButton> widthUpBtn, widthDownBtn, heightUpBtn, heightDownBtn;
    QPointer<QCheckBox> autoKeyboardCheckBox;
    QPointer<PaneButton> btnLayout1, btnLayout2, btnLayout3, btnLayout4, btnLayout5;
    QPointer<LayerView> weightBackgroundLbl, heightBackgroundLbl;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct SideRow {
        Side tag;
        const char* title;
        QPointer<PaneButton> KeyboardSettingVC::*button;
        bool KeyboardSettingVC::*flag;
        QPointer<LayerView> KeyboardSettingVC::*background;
        QPointer<QWidget> KeyboardSettingVC::*pane;  // none for the keyboard pane
        std::function<QWidget*()> make;
    };
    static const std::array<SideRow, 6>& sideRows();
    static const SideRow* rowFor(int tag);

    void loadRecords();
    void buildKeyboardPane();
    using ZoomAttribute = platform::Attribute<int> SettingsKeyboardModal::*;
    // One zoom press: the working value, its text and buttons, the record, the save and the
    // keyboard told.
    void stepZoom(const PaneCounter& counter, int tag, int& count, QLabel* text, PaneButton* down,
                  PaneButton* up, ZoomAttribute attribute);
    void retitle();
    void retitleKeyboardPane();
    void layOut();

    platform::ObserverToken defaultsObserver_;
};
