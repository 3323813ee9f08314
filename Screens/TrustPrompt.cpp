#include "Screens/TrustPrompt.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/LocalizedString.h"
#include "Screens/ToolbarClearance.h"
#include "platform/Platform.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/input/EventMonitors.h"
#include "platform/input/EventPoster.h"
#include "platform/windows/NonActivating.h"

namespace {

QPointer<QWidget> prompt;
// What the prompt's buttons run once they asked the desktop: the latest given, or else a new
// check that closes the prompt when nothing is missing any more.
std::function<void()> afterCheck;

void checkAgainNow() {
    if (afterCheck)
        afterCheck();
    else
        showTrustPrompt();
}
// The services in whose time everything was granted. Access once granted is not taken back
// during a session, so later activations ask the desktop nothing.
std::optional<std::uint64_t> grantedGeneration;
bool accessibilityTurnedOn = false;

}  // namespace

QStringList missingDesktopAccess() {
    if (grantedGeneration == platform::installGeneration()) return {};
    QStringList missing;
    if (!platform::eventPoster().isAvailable())
        missing << localizedString("the X server's XTest extension");
    if (!platform::eventMonitors().isAvailable())
        missing << localizedString("the X server's XInput2 extension");
    auto& accessibility = platform::accessibility();
    if (!accessibility.isProcessTrusted(false)) {
        if (accessibility.isProcessTrusted(true))
            accessibilityTurnedOn = true;
        else
            missing << localizedString("the desktop's accessibility support (AT-SPI)");
    }
    if (missing.isEmpty()) grantedGeneration = platform::installGeneration();
    return missing;
}

bool takeAccessibilityTurnedOn() {
    return std::exchange(accessibilityTurnedOn, false);
}

void showTrustPrompt(std::function<void()> checkAgain) {
    // Whoever shows the prompt found something missing again: ask afresh.
    grantedGeneration.reset();
    const auto missing = missingDesktopAccess();
    if (checkAgain) afterCheck = std::move(checkAgain);
    if (missing.isEmpty()) return closeTrustPrompt();
    if (!prompt) {
        prompt = new QWidget;
        prompt->setAttribute(Qt::WA_DeleteOnClose);
        prompt->setWindowTitle(localizedString("Corvane Accessibility"));
        setWindowKind(prompt, WindowKind::dialog);
        auto* layout = new QVBoxLayout(prompt);
        layout->addWidget(new QLabel(prompt));
        auto* turnOn = new QPushButton(localizedString("Turn on accessibility"), prompt);
        auto* again = new QPushButton(localizedString("Check again"), prompt);
        layout->addWidget(turnOn);
        layout->addWidget(again);
        QObject::connect(turnOn, &QPushButton::clicked, [] {
            platform::accessibility().isProcessTrusted(true);
            checkAgainNow();
        });
        QObject::connect(again, &QPushButton::clicked, [] { checkAgainNow(); });
    }
    auto* text = prompt->findChild<QLabel*>();
    text->setText(localizedString("Corvane Accessibility needs access to the desktop.") + "\n\n" +
                  localizedString("Turn on:") + "\n • " + missing.join("\n • "));
    platform::makeNonActivating(prompt);
    prompt->adjustSize();
    centreClearOfToolbar(prompt);
    prompt->show();
    prompt->raise();
}

void closeTrustPrompt() {
    afterCheck = nullptr;
    if (prompt) prompt->close();
}
