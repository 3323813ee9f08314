#include "Screens/HelpWindow.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "Screens/ToolbarClearance.h"
#include "platform/windows/NonActivating.h"

namespace {

QPointer<QWidget> window;

constexpr QSize preferredSize(760, 640);

QPushButton* button(const char* title, QWidget* parent) {
    auto* pushButton = new QPushButton(localizedString(title), parent);
    pushButton->setFocusPolicy(Qt::NoFocus);
    pushButton->setMinimumHeight(40);
    return pushButton;
}

QWidget* makeWindow() {
    auto* made = new QWidget(nullptr, Qt::Window);
    made->setAttribute(Qt::WA_DeleteOnClose);
    made->setObjectName("HelpWindow");
    made->setWindowTitle(localizedString("Help"));
    auto* layout = new QVBoxLayout(made);
    auto* page = new QTextBrowser(made);
    page->setFocusPolicy(Qt::NoFocus);
    page->setOpenExternalLinks(false);
    page->setAccessibleName(localizedString("Help"));
    layout->addWidget(page);
    auto* buttons = new QHBoxLayout;
    auto* up = button("Scroll up", made);
    auto* down = button("Scroll down", made);
    auto* close = button("Close", made);
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    const auto scroll = [page](QAbstractSlider::SliderAction action) {
        page->verticalScrollBar()->triggerAction(action);
    };
    QObject::connect(up, &QPushButton::clicked, made,
                     [scroll] { scroll(QAbstractSlider::SliderPageStepSub); });
    QObject::connect(down, &QPushButton::clicked, made,
                     [scroll] { scroll(QAbstractSlider::SliderPageStepAdd); });
    QObject::connect(close, &QPushButton::clicked, made, &QWidget::close);
    // In the middle of the part of the screen that the toolbar leaves free, room kept for the
    // window manager's title bar.
    if (const auto area = visibleFrameClearOfToolbar())
        made->resize(preferredSize.boundedTo((area->size() * 0.9).toSize()));
    centreClearOfToolbar(made);
    platform::makeNonActivating(made);
    return made;
}

}  // namespace

void showHelpWindow(const QUrl& page) {
    if (!window) window = makeWindow();
    window->findChild<QTextBrowser*>()->setSource(page);
    window->show();
    window->raise();
}

QWidget* helpWindow() {
    return window;
}
