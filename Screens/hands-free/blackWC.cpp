#include "Screens/hands-free/blackWC.h"

#include "Screens/AccessibleInterfaces.h"
#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/input/EventPoster.h"
#include "platform/windows/ClickCatchers.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr int overlayLevel = 500;
// A window manager hands on the press it held within milliseconds, or later on a busy machine;
// the opening is one pixel, so a stray click passes only right where the clicker clicked.
constexpr double kOpeningSeconds = 1.0;

}  // namespace

blackWC::blackWC() : WindowController(new QWidget) {
    windowDidLoad();
}

void blackWC::windowDidLoad() {
    window()->setWindowTitle("blackVc");
    setWindowKind(window(), WindowKind::unread);
    // The catcher below takes the clicks the overlay holds back.
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                             Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    window()->setAttribute(Qt::WA_TranslucentBackground);
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    catcher_ = platform::clickCatchers().make(window());
    fitToScreen();

    const auto& options = sharedCommonFunctions().clickOptionModel;
    autoClickOnOFF = options ? options->allowMouseClick : 1;
    catchAsSet();
    platform::setWindowLevel(window(), overlayLevel);

    auto& center = platform::notifications();
    onObserver_ = center.addObserver("allowMouseClickOn", [this](const auto& notification) {
        methodOfReceivedNotificationOnNotification(notification);
    });
    offObserver_ = center.addObserver("allowMouseClickOff", [this](const auto& notification) {
        methodOfReceivedNotificationOffWithNotification(notification);
    });

    autoClickWC = mainStoryboard().instantiate<AutoClickWC>("AutoClickWC");
    if (!autoClickWC) return;
    sharedAutoClickWC() = autoClickWC;
    autoClickWC->completionHandler = [self = QPointer(this)](bool flag) {
        if (self) self->setClickThrough(flag);
    };
    if (auto* engine = autoClickWC->contentViewController()) {
        engine->completionHandler = [bar = autoClickWC](bool flag) {
            if (bar) bar->completionHandler(flag);
        };
    }
    autoClickWC->showWindow();
}

void blackWC::showWindow() {
    window()->show();
    platform::raiseWindowsByLevel();
}

void blackWC::fitToScreen() {
    const auto frame = platform::display().mainScreenFrame();
    if (!frame) return;
    const QRect screen = platform::flippedRect(*frame, frame->height()).toRect();
    catcher_->setGeometry(screen);
    // The window paints nothing, so it is one point, hidden under the click-type bar: a
    // transparent full-screen window would keep a screen-sized backing store, and without a
    // compositor it would show black.
    window()->setGeometry(screen.left(), screen.bottom(), 1, 1);
}

void blackWC::catchAsSet() {
    catcher_->setCatching(autoClickOnOFF == 0 && !underScanningMode_);
}

void blackWC::setClickThrough(bool flag) {
    if (autoClickOnOFF != 0 || underScanningMode_) return;  // everything passes already
    if (!flag) {
        // The clicker's click was posted where the pointer is.
        catcher_->setOpening(platform::eventPoster().pointerLocation());
        closeOpening_ = platform::scheduler().schedule(platform::seconds(kOpeningSeconds),
                                                       [this] { catcher_->setOpening({}); });
    }
    catcher_->setCatching(!flag);
}

void blackWC::setUnderScanningMode(bool under) {
    underScanningMode_ = under;
    catchAsSet();
}

void blackWC::methodOfReceivedNotificationOnNotification(const platform::Notification&) {
    autoClickOnOFF = 1;
    catchAsSet();
}

void blackWC::methodOfReceivedNotificationOffWithNotification(const platform::Notification&) {
    autoClickOnOFF = 0;
    catchAsSet();
}
