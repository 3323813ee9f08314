#include "Screens/keyboard/KeyboardWC.h"

#include <QEvent>

#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/ThemeColors.h"
#include "Screens/ToolbarClearance.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/keyboard/KeyboardPanel.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/FrameExtents.h"
#include "platform/windows/NonActivating.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr int keyboardLevel = 1501;
constexpr double margin = 2 * KeyboardVC::margin;
// The gaps that keyboardOriginNearPoint leaves between the click and the window.
constexpr double gapAboveClick = 40;
constexpr double gapBelowClick = 20;
// How long a window manager may take to say how large its frame is.
constexpr platform::Duration frameExtentsWait = platform::seconds(0.3);

}  // namespace

KeyboardWC::KeyboardWC() : WindowController(new KeyboardPanel) {
    content_ = new KeyboardVC(window());
    connect(content_, &KeyboardVC::keyAreaResized, this, &KeyboardWC::fitKeyArea);
    window()->installEventFilter(this);
    windowDidLoad();
}

KeyboardWC::~KeyboardWC() = default;

void KeyboardWC::windowDidLoad() {
    // The keys post US key codes, so the US layout must be active while the keyboard is up.
    selectInputSource("com.apple.keylayout.US", true);
    // A click on a key leaves the focus in the application being typed into.
    platform::makeNonActivating(window());
    platform::setWindowLevel(window(), keyboardLevel);
    window()->setWindowTitle(windowTitle);
    // The title is the window's fixed name; a screen reader reads it in the interface language.
    window()->setAccessibleName(localizedString(windowTitle));
    window()->setAutoFillBackground(true);
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, themeBlueColor());
    window()->setPalette(palette);
    frameExtents_ =
        std::make_unique<platform::FrameExtents>(window(), [this] { frameExtentsChanged(); });
    placeNearAnchor();
}

void KeyboardWC::showWindow() {
    if (!window()) return;
    if (frameExtents_->awaited()) {
        // Shown once the window manager has said how large its frame is, so that it opens
        // where it stays.
        showWhenFramed_ = true;
        QPointer<KeyboardWC> self(this);
        platform::scheduler().post(frameExtentsWait, [self] {
            if (self && self->showWhenFramed_) self->showNow();
        });
        return;
    }
    showNow();
}

void KeyboardWC::showNow() {
    showWhenFramed_ = false;
    window()->show();
    platform::raiseWindowsByLevel();
}

void KeyboardWC::frameExtentsChanged() {
    if (!window()) return;
    if (window()->isVisible()) {
        fitKeyArea(content_->keyboardSize().value_or(QSizeF()));
        return;
    }
    placeNearAnchor();
    if (showWhenFramed_) showNow();
}

QSizeF KeyboardWC::decoration() const {
    const QMargins extents = frameExtents_ ? frameExtents_->margins() : QMargins();
    return QSizeF(extents.left() + extents.right(), extents.top() + extents.bottom());
}

void KeyboardWC::placeNearAnchor() {
    // The key area's size, zoomed by the same record (the first one).
    const QSizeF area = content_->keyboardSize().value_or(QSizeF());
    // The window manager's decoration is part of the window placed beside the click.
    const QSizeF decorated = area + decoration();
    const QSizeF frameSize = decorated + QSizeF(margin, margin);
    const QPointF anchor = autoKeyboardAnchor.value_or(QPointF(0, 0));
    const QPointF origin =
        keyboardOriginNearPoint(anchor.x(), anchor.y(), decorated.width(), decorated.height());
    QRectF frame = onScreen(QRectF(origin, frameSize));
    if (autoKeyboardAnchor && frame.contains(anchor)) {
        // Kept on the screen it covers the click: the other side, with the same gaps.
        const bool above = origin.y() > anchor.y();
        const double otherY =
            above ? anchor.y() - gapBelowClick - frameSize.height() : anchor.y() + gapAboveClick;
        const QRectF other = onScreen(QRectF(QPointF(origin.x(), otherY), frameSize));
        if (!other.contains(anchor)) frame = other;
    }
    applyFrame(frame);
}

void KeyboardWC::fitKeyArea(QSizeF size) {
    if (!window()) return;
    const QRectF current = currentFrame();
    const double topEdge = current.y() + current.height();
    const QSizeF frameSize((size + decoration() + QSizeF(margin, margin)).toSize());
    applyFrame(onScreen(QRectF(QPointF(current.x(), topEdge - frameSize.height()), frameSize)));
}

QRectF KeyboardWC::onScreen(QRectF frame) const {
    // Whole points, as the key area's size is, so that the edges kept on the screen stay there
    // and the origin is the one the window reports when it moves.
    frame = QRectF(QPointF(qRound(frame.x()), qRound(frame.y())), QSizeF(frame.size().toSize()));
    if (const auto visible = visibleFrameClearOfToolbar()) frame = keptWithin(frame, *visible);
    // The click-type bar is how a dwell user clicks: the keyboard lies above it, not over it.
    if (const auto& bar = sharedAutoClickWC(); bar && bar->window()->isVisible()) {
        const QRectF barFrame = outerFrame(bar->window());
        if (frame.intersects(barFrame)) frame.moveTop(barFrame.y() + barFrame.height());
    }
    return frame;
}

void KeyboardWC::applyFrame(const QRectF& frame) {
    const QMargins extents = frameExtents_ ? frameExtents_->margins() : QMargins();
    const QRect outer = platform::flippedRect(frame, screenSize().height()).toRect();
    window()->setGeometry(outer.marginsRemoved(extents));
    keyboardWindowOrigin = frame.topLeft();
}

QRectF KeyboardWC::currentFrame() const {
    const QMargins extents = frameExtents_ ? frameExtents_->margins() : QMargins();
    return platform::flippedRect(QRectF(window()->geometry().marginsAdded(extents)),
                                 screenSize().height());
}

void KeyboardWC::windowDidUpdate() {
    if (!window()) {
        keyboardWindowOrigin.reset();
        return;
    }
    keyboardWindowOrigin = currentFrame().topLeft();
}

bool KeyboardWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        windowDidUpdate();
    return false;
}
