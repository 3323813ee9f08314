#include "Screens/AlertBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Screens/AlertBoxWC.h"
#include "Screens/ApplicationTermination.h"
#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "platform/Platform.h"
#include "platform/windows/WindowLevel.h"

QString alertTitle;
QString alertMessage;
bool alertShowsCancel = true;
int alertType = 0;

AlertBox::AlertBox(QWidget* parent, bool loadsView)
    : QWidget(parent),
      titleLbl(new QLabel(this)),
      messageLbl(new QLabel(this)),
      cancelBtn(new QPushButton(localizedString("Cancel"), this)),
      okBtn(new QPushButton(localizedString("OK"), this)) {
    auto* layout = new QVBoxLayout(this);
    QFont bold = titleLbl->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    titleLbl->setFont(bold);
    messageLbl->setWordWrap(true);
    // The message follows the title; room left over goes below it.
    messageLbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(titleLbl);
    layout->addWidget(messageLbl);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelBtn);
    buttons->addWidget(okBtn);
    layout->addLayout(buttons);
    okBtn->setDefault(true);
    setStyleSheet(QString("QLabel { color: %1; }").arg(themeBlueColor().name()));
    connect(okBtn, &QPushButton::clicked, this, [this] { okBtn_Click(okBtn); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { cancelBtn_Click(cancelBtn); });
    if (loadsView) viewDidLoad();
}

void AlertBox::viewDidLoad() {
    titleLbl->setText(alertTitle);
    messageLbl->setText(alertMessage);
    alertShowing = true;
    cancelBtn->setVisible(alertShowsCancel);
}

void AlertBox::okBtn_Click(QObject* sender) {
    if (completion) completion(0);
    switch (alertType) {
        case 0:
            terminateApplication(sender);
            break;
        case 1:
            if (restoreDefaultSettings) restoreDefaultSettings();
            AlertBoxWC::closeAlertWindows();
            // The program starts again by itself with the settings put back: its user may have
            // no other way to start it.
            terminateApplicationAndRestart(sender);
            break;
        case 2:
            runScriptResource("allowDictation");
            AlertBoxWC::closeAlertWindows();
            break;
        case 3:
            runScriptResource("keyBoardLayout");
            AlertBoxWC::closeAlertWindows();
            break;
        default:
            AlertBoxWC::closeAlertWindows();
            break;
    }
    alertShowing = false;
}

void AlertBox::cancelBtn_Click(QObject*) {
    if (completion) completion(1);
    AlertBoxWC::closeAlertWindows();
    alertShowing = false;
}

bool AlertBox::runScriptResource(const QString& name) {
    // The settings the script opens may not exist on this desktop: the user is told so, once
    // this alert has gone.
    const auto notOpened = [name] {
        const auto message =
            localizedString(name == "allowDictation"
                                ? "The desktop's sound settings cannot be opened here. Open them "
                                  "from the desktop's own menu."
                                : "The desktop's keyboard settings cannot be opened here. Open "
                                  "them from the desktop's own menu.");
        sharedCommonFunctions().showAlert(localizedString("Settings not opened"), message, false,
                                          informationAlertType);
    };
    const bool started =
        sharedCommonFunctions().runScriptResource(name, [notOpened](bool succeeded) {
            if (!succeeded) notOpened();
        });
    if (!started) platform::scheduler().post(platform::Duration::zero(), notOpened);
    return started;
}

AlertBox& sharedAlertBox() {
    static auto* box = new AlertBox(nullptr, false);
    return *box;
}
