#include "Screens/keyboard/KeyboardWC.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/ThemeColors.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr double margin = 20;

}  // namespace

KeyboardWC::KeyboardWC() : WindowController(new QWidget) {
    auto* layout = new QVBoxLayout(window());
    auto* close = new QPushButton("\u2715", window());
    close->setFlat(true);
    layout->addWidget(close, 0, Qt::AlignRight);
    layout->addStretch();
    connect(close, &QPushButton::clicked, [] { sharedCommonFunctions().hideKeyboard(); });
    window()->installEventFilter(this);
    windowDidLoad();
}

void KeyboardWC::windowDidLoad() {
    selectInputSource("com.apple.keylayout.US", true);
    settings_ = platform::currentRecord<SettingsKeyboardModal>(platform::settingsStore());
    platform::setWindowLevel(window(), 1501);
    window()->setWindowTitle(windowTitle);
    window()->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window()->setStyleSheet(QString("background-color: %1;").arg(themeBlueColor().name()));
    const auto base = keyboardBaseSize();
    const QSizeF content = settings_ ? QSizeF(base.width() * settings_->heightZoom / 100.0,
                                              base.height() * settings_->widthZoom / 100.0)
                                     : base;
    const QPointF anchor = autoKeyboardAnchor.value_or(QPointF(0, 0));
    QRectF frame(keyboardOriginNearPoint(anchor.x(), anchor.y(), content.width(), content.height()),
                 content + QSizeF(margin, margin));
    // Near a screen edge the keyboard moves in as far as needed to lie wholly on the screen.
    const QSizeF screen = screenSize();
    frame.moveLeft(std::clamp(frame.left(), 0.0, std::max(0.0, screen.width() - frame.width())));
    frame.moveTop(std::clamp(frame.top(), 0.0, std::max(0.0, screen.height() - frame.height())));
    window()->setGeometry(platform::flippedRect(frame, screen.height()).toRect());
    keyboardWindowOrigin = frame.topLeft();
}

void KeyboardWC::windowDidUpdate() {
    if (!window()) {
        keyboardWindowOrigin.reset();
        return;
    }
    keyboardWindowOrigin =
        platform::flippedRect(QRectF(window()->frameGeometry()), screenSize().height()).topLeft();
}

bool KeyboardWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        windowDidUpdate();
    return false;
}
