#include "Screens/hands-free/blackWC.h"

#include <QMouseEvent>

#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr int overlayLevel = 500;

// Draws nothing; clicks that land on it end here.
class OverlayWindow : public QWidget {
  protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
};

}  // namespace

blackWC::blackWC() : WindowController(new OverlayWindow) {
    windowDidLoad();
}

void blackWC::windowDidLoad() {
    window()->setWindowTitle("blackVc");
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                             Qt::WindowDoesNotAcceptFocus);
    window()->setAttribute(Qt::WA_TranslucentBackground);
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    fitToScreen();

    const auto& options = sharedCommonFunctions().clickOptionModel;
    autoClickOnOFF = options ? options->allowMouseClick : 1;
    platform::setIgnoresMouseEvents(window(), autoClickOnOFF != 0);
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
    window()->setGeometry(platform::flippedRect(*frame, frame->height()).toRect());
    // Without a compositor the transparent window would show black. It draws nothing, so its
    // shape shrinks to one point under the click-type bar, and real clicks then reach the
    // applications whatever the setting.
    if (!platform::compositorRunning())
        window()->setMask(QRegion(0, int(frame->height()) - 1, 1, 1));
}

void blackWC::setClickThrough(bool flag) {
    if (autoClickOnOFF != 0) return;  // everything passes already
    if (platform::ignoresMouseEvents(window()) != flag)
        platform::setIgnoresMouseEvents(window(), flag);
}

void blackWC::methodOfReceivedNotificationOnNotification(const platform::Notification&) {
    autoClickOnOFF = 1;
    platform::setIgnoresMouseEvents(window(), true);
}

void blackWC::methodOfReceivedNotificationOffWithNotification(const platform::Notification&) {
    autoClickOnOFF = 0;
    platform::setIgnoresMouseEvents(window(), false);
}
