#include "Screens/scanning-bars/XYMouseVC.h"

#include <QMouseEvent>

#include <cmath>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/AppInitializer.h"
#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/input/EventPoster.h"
#include "platform/input/PostedClick.h"
#include "platform/settings/SettingsStore.h"
#include "platform/windows/ClickCatchers.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr int windowLevel = 9999;
// A pause that the record cannot give: the shortest the settings offer.
constexpr double fallbackPause = 0.5;

}  // namespace

XYMouseVC::XYMouseVC() : WindowController(new QWidget) {
    windowDidLoad();
}

void XYMouseVC::windowDidLoad() {
    // Tagged bar timers of every earlier XY window stop moving anything.
    ++xyTimerGeneration;
    view_ = new XYBarsView(bars_, window());
    // The app-wide click ring stays off; this mode shows its own where its clicks land.
    clickFeedbackAllowed = false;

    keyboardObserver_ = platform::notifications().addObserver(
        "KeyboardOnOff", [this](const platform::Notification&) { restartFromScanOrigin(); });
    eventHandlerNew = std::make_unique<GlobalEventMonitor>(
        platform::EventMasks::leftMouseDown | platform::EventMasks::rightMouseDown,
        [this](const platform::InputEvent& event) { handleGlobalMouseDown(event); });
    eventHandlerNew->start();
    localEventHandler = platform::eventMonitors().addLocalMonitor(
        platform::EventMasks::leftMouseDown,
        [this](const platform::InputEvent& event) { handleLocalMouseDown(event); });

    sharedCommonFunctions().xyCompletionHandler =
        [self = QPointer(this)](bool on, VoiceCommandEnum mode, const QString& phrase) {
            if (self) self->handleVoiceCommand(on, mode, phrase);
        };
    xyModeWindowController = this;
    settingsKBModal = platform::currentRecord<SettingsKeyboardModal>(platform::settingsStore());
    closeToolbarPopover();

    QWidget* w = window();
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                      Qt::WindowDoesNotAcceptFocus);
    // Qt never fills the window: of its backing store it touches only the ring's pages.
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowKind(w, WindowKind::unread);
    const auto frame = platform::display().mainScreenFrame();
    const QRect screen = frame ? platform::flippedRect(*frame, frame->height()).toRect()
                               : QRect(QPoint(0, 0), screenSize().toSize());
    w->setGeometry(screen);
    view_->setGeometry(QRect(QPoint(0, 0), screen.size()));
    // Clicks on the ring reach the view, or the window when the view lets them pass.
    w->installEventFilter(this);
    view_->installEventFilter(this);
    catcher_ = platform::clickCatchers().make(w);
    catcher_->setGeometry(screen);
    catcher_->onButtonPress([this](const platform::CaughtButton& caught) {
        if (caught.button == Qt::LeftButton)
            mouseDown(clicks_.press(1, caught.timeMs, caught.position));
    });
    catcher_->onButtonRelease([this](const platform::CaughtButton& caught) {
        if (caught.button == Qt::RightButton) rightMouseUp();
    });
    setAcceptsMouseEvents(true);

    xyMouseMovementModel = platform::currentRecord<MouseModelXY>(platform::settingsStore());
    setUpScanning();
}

void XYMouseVC::setUpScanning() {
    window()->setWindowTitle(windowTitle);
    platform::setWindowLevel(window(), windowLevel);
    const auto& record = xyMouseMovementModel;
    // The record's "vertical" is the speed of the horizontal bar, whose movement is vertical.
    bars_.setUp(record ? record->vertical : XYBars::slowest,
                record ? record->horizontal : XYBars::slowest, record ? record->barWidth : 0,
                record ? record->radius : 0, scanArea(), windowHeight(),
                platform::scheduler().now());
    view_->setBarColor(paletteColor(record ? record->barcolorSelectedIndex : 0));
    // The window is shown without activation and takes no focus, so the application the user
    // works in keeps it; closing the toolbar popover above hands back what the popover held.
    const auto& current = sharedCommonFunctions().xyMouseMovementModel;
    isCursorPointer = current && current->pointer == 1;
    present();
}

void XYMouseVC::showWindow() {
    window()->show();
    platform::raiseWindowsByLevel();
}

void XYMouseVC::setAcceptsMouseEvents(bool accepts) {
    acceptsMouseEvents_ = accepts;
    catcher_->setCatching(accepts);
    platform::setIgnoresMouseEvents(window(), !accepts);
}

double XYMouseVC::windowHeight() const {
    return window() ? window()->height() : screenSize().height();
}

XYScanArea XYMouseVC::scanArea() const {
    const QSizeF size = window() ? QSizeF(window()->size()) : screenSize();
    return XYScanArea::of(size, shownKeyboardFrame());
}

QPointF XYMouseVC::toDesktop(QPointF windowPoint) const {
    return platform::flippedPoint(windowPoint, windowHeight());
}

bool XYMouseVC::mayMovePointer() const {
    return xyModeOn && !isGhost;
}

void XYMouseVC::advance() {
    if (isGhost) return;
    bars_.advanceTo(platform::scheduler().now(), scanArea());
}

void XYMouseVC::present() {
    if (view_) view_->refresh();
    if (bars_.pointerMoves != pointerMovesDone_) {
        pointerMovesDone_ = bars_.pointerMoves;
        if (isCursorPointer && mayMovePointer())
            platform::eventPoster().warpPointer(toDesktop(bars_.pointerTarget));
    }
    const bool moving = !isGhost && bars_.moving();
    if (moving == frameTimer_.isActive()) return;
    if (!moving) {
        frameTimer_.cancel();
        return;
    }
    frameTimer_ = platform::scheduler().repeat(platform::seconds(frameInterval), [this] {
        advance();
        present();
    });
}

bool XYMouseVC::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window() && watched != view_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton)
                mouseDown(
                    clicks_.press(1, std::uint32_t(mouse->timestamp()), mouse->globalPosition()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton) rightMouseUp();
            return true;
        default:
            return false;
    }
}

void XYMouseVC::mouseDown(int clickCount) {
    if (isGhost) return;
    advance();
    mouseClickStay = toDesktop(bars_.crossing());
    const auto outcome = bars_.mouseDown(clickCount, platform::scheduler().now(), scanArea());
    if (outcome == XYBars::MouseDown::ClickAtCrossing)
        scheduleCrossingClick(toDesktop(bars_.crossing()), platform::seconds(crossingClickDelay));
    if (outcome != XYBars::MouseDown::Nothing) holdPointerAfterClick();
    present();
}

void XYMouseVC::rightMouseUp() {
    reverseDirection();
}

void XYMouseVC::reverseDirection() {
    if (isGhost) return;
    advance();
    bars_.reverseDirection(platform::scheduler().now(), scanArea());
    present();
}

void XYMouseVC::handleVoiceCommand(bool on, VoiceCommandEnum mode, const QString& phrase) {
    if (isGhost) return;
    advance();
    bars_.handleVoiceCommand(on, mode, phrase, platform::scheduler().now(), scanArea());
    present();
}

void XYMouseVC::restartFromScanOrigin() {
    if (isGhost) return;
    advance();
    bars_.restartFromScanOrigin(scanArea());
    present();
}

void XYMouseVC::speedsChanged() {
    if (isGhost || !xyMouseMovementModel) return;
    advance();
    // The record's "vertical" is the speed of the horizontal bar, whose movement is vertical.
    bars_.changeSpeeds(xyMouseMovementModel->vertical, xyMouseMovementModel->horizontal,
                       platform::scheduler().now());
    present();
}

void XYMouseVC::scheduleCrossingClick(QPointF point, platform::Duration delay) {
    // Held by the controller: a stop, or the window closing, cancels the click.
    crossingClickTimer_ = platform::scheduler().schedule(delay, [self = QPointer(this), point] {
        if (self) self->clickAtCrossing(point);
    });
}

void XYMouseVC::clickAtCrossing(QPointF point) {
    if (isGhost || !xyModeOn) return;
    // The click goes to whatever lies below the window.
    setAcceptsMouseEvents(false);
    if (view_)
        AppInitializer::showClickFeedback(window(), view_->cursorView(), point.x(), point.y());
    platform::scheduler().post(platform::Duration::zero(), [self = QPointer(this), point] {
        if (self) self->postLeftClick(point);
    });
}

// Only the click itself passes: the window catches again as soon as the click has reached what
// lies below, so that a bouncing switch or a tremor during the pause reaches no application.
void XYMouseVC::postLeftClick(QPointF point) {
    if (isGhost || !xyModeOn) return;
    auto& poster = platform::eventPoster();
    poster.mouseDown(platform::MouseButton::Left, point);
    poster.mouseUp(platform::MouseButton::Left, point);
    clickPosted_ = true;
    platform::whenPostedClickArrives(clickArriving_, [this] { setAcceptsMouseEvents(true); });
}

platform::Duration XYMouseVC::pause() const {
    const double seconds = xyMouseMovementModel ? double(xyMouseMovementModel->pause) : 0;
    return platform::seconds(std::isfinite(seconds) && seconds > 0 ? seconds : fallbackPause);
}

void XYMouseVC::holdPointerAfterClick() {
    if (isGhost) return;
    eventClickTimer.cancel();
    mousePointerTimer = platform::scheduler().repeat(platform::seconds(pointerHoldInterval),
                                                     [this] { mousePointerStay(); });
    mousePointerStay();
    eventClickTimer = platform::scheduler().schedule(pause(), [self = QPointer(this)] {
        if (self) self->resumeAfterClick();
    });
}

void XYMouseVC::mousePointerStay() {
    if (mayMovePointer() && mouseClickStay) platform::eventPoster().warpPointer(*mouseClickStay);
}

void XYMouseVC::resumeAfterClick() {
    if (!xyModeOn || isGhost) return;
    mousePointerTimer.cancel();
    eventClickTimer.cancel();
    setAcceptsMouseEvents(true);
    clickPosted_ = false;
    advance();
    bars_.resumeAfterClick(platform::scheduler().now(), scanArea(), mayMovePointer());
    present();
}

void XYMouseVC::handleGlobalMouseDown(const platform::InputEvent& event) {
    // Before the crossing click is made, a press in another application (one in a window above
    // this one) has no hold to start.
    if (!bars_.clickPerform || !xyModeOn || isGhost || !clickPosted_) return;
    // Monitor positions are desktop points already.
    if (view_)
        AppInitializer::showClickFeedback(window(), view_->cursorView(), event.location.x(),
                                          event.location.y());
    holdPointerAfterClick();
}

void XYMouseVC::handleLocalMouseDown(const platform::InputEvent&) {
    if (bars_.clickPerform && xyModeOn) holdPointerAfterClick();
}

void XYMouseVC::stopScanning() {
    isGhost = true;
    bars_.stop();
    frameTimer_.cancel();
    crossingClickTimer_.cancel();
    clickArriving_.cancel();
    eventClickTimer.cancel();
    if (eventHandlerNew) eventHandlerNew->stop();
    localEventHandler.reset();
    mousePointerTimer.cancel();
    xyModeOn = false;
    close();
    for (QWidget* other : platform::windowsTitled(windowTitle)) {
        xyModeOn = false;
        other->close();
    }
}
