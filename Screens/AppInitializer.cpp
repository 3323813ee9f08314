#include "Screens/AppInitializer.h"

#include <iostream>
#include <utility>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "Screens/TrustPrompt.h"
#include "Screens/UIElementUtilities.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/input/KeyGrabs.h"
#include "platform/windows/InputTransparency.h"

namespace {

std::unique_ptr<AppInitializer> shared;

QString activeOrInactive(bool active, const char* mode) {
    return QString("toolBar%1%2").arg(mode, active ? "Active" : "Deactive");
}

// Shows or hides one mode icon by its visibility flag, with the image of its mode's state.
void refresh(platform::StatusItem* item, bool visible, const QString& image) {
    if (!item) return;
    item->setVisible(visible);
    if (visible && !image.isEmpty()) item->setImageNamed(image);
}

bool isW(const platform::InputEvent& event) {
    return event.charactersIgnoringModifiers == "w" || event.charactersIgnoringModifiers == "W";
}

std::shared_ptr<GeneralModel> general() {
    return sharedCommonFunctions().generalKBModel;
}

}  // namespace

AppInitializer& sharedAppInitializer() {
    if (!shared) shared = std::make_unique<AppInitializer>();
    return *shared;
}

void discardSharedAppInitializer() {
    shared.reset();
}

AppInitializer::AppInitializer() {
    auto& center = platform::notifications();
    const std::pair<const char*, void (AppInitializer::*)()> refreshes[] = {
        {"xyModeToolbar", &AppInitializer::xyModeToolbarOnOff},
        {"radarModeToolbar", &AppInitializer::radarModeToolbarOnOff},
        {"handFreeModeToolbar", &AppInitializer::handFreeModeToolbarOnOff},
        {"voiceToolbar", &AppInitializer::voiceToolbarOnOff},
        {"speechToolbar", &AppInitializer::speechToolbarOnOff},
        {"keyboardToolbar", &AppInitializer::keyboardToolbarOnOff},
    };
    for (const auto& [name, method] : refreshes)
        observers_.push_back(
            center.addObserver(name, [this, method](auto&) { (this->*method)(); }));
    if (!appInitializerSetUpDone) {
        installEventMonitors();
        overlayBuild_ = platform::scheduler().schedule(platform::seconds(3.0),
                                                       [this] { buildClickEffectOverlay(); });
        systemWideElement = platform::accessibility().systemWideElement();
        pointerModesChanged = [this] { followPointerModesWithStopKeyGrab(); };
        followsPointerModes_ = true;
        followPointerModesWithStopKeyGrab();
    }
    appInitializerSetUpDone = true;
}

AppInitializer::~AppInitializer() {
    if (followsPointerModes_) pointerModesChanged = nullptr;
}

void AppInitializer::installEventMonitors() {
    eventHandlerNew = std::make_unique<GlobalEventMonitor>(platform::EventMasks::leftMouseDown,
                                                           [this](auto&) { autoKeyboardCheck(); });
    eventHandlerNew->start();
    // The stop key acts on the press of W with Control held, whether or not Control is let go
    // before W; the release only ends that press.
    keyDownHandler = std::make_unique<GlobalEventMonitor>(
        platform::EventMasks::keyDown, [this](auto& event) { handleStopModeKey(event); });
    keyDownHandler->start();
    keyUpHandler = std::make_unique<GlobalEventMonitor>(
        platform::EventMasks::keyUp, [this](auto& event) { handleStopModeKeyUp(event); });
    keyUpHandler->start();
    // The same key in the program's own windows, which the global monitor leaves to these.
    auto& monitors = platform::eventMonitors();
    localKeyHandler = monitors.addLocalMonitor(platform::EventMasks::keyDown,
                                               [this](auto& event) { handleStopModeKey(event); });
    localKeyUpHandler = monitors.addLocalMonitor(
        platform::EventMasks::keyUp, [this](auto& event) { handleStopModeKeyUp(event); });
}

void AppInitializer::handleStopModeKey(const platform::InputEvent& event) {
    const bool stopKey =
        (event.modifierFlags & (platform::ControlFlag | platform::FnFlag)) && isW(event);
    // Any other key ends the held W as well, should its release have gone astray.
    if (!stopKey || std::exchange(stopKeyHeld_, true)) {
        stopKeyHeld_ = stopKey;
        return;
    }
    // While the key is grabbed, the grab reports each press, wherever the keys go.
    if (!stopKeyGrab_.isInstalled()) stopMode();
}

void AppInitializer::stopMode() {
    auto& hub = sharedCommonFunctions();
    if (hub.completionHandler) hub.completionHandler(true, VoiceCommandEnum::STOPMODE, true);
}

void AppInitializer::handleStopModeKeyUp(const platform::InputEvent& event) {
    if (isW(event)) stopKeyHeld_ = false;
}

void AppInitializer::followPointerModesWithStopKeyGrab() {
    // Control-W closes tabs in most applications: while a pointer mode runs the program takes
    // it, so the key only stops the mode; otherwise the applications keep it.
    const bool pointerModeRuns = xyModeOn || radarModeOn || handsFreeModeOn;
    if (pointerModeRuns && !stopKeyGrab_.isInstalled())
        stopKeyGrab_ =
            platform::keyGrabs().grabKey(wKeyCode, platform::ControlFlag, [this] { stopMode(); });
    else if (!pointerModeRuns)
        stopKeyGrab_.reset();
}

void AppInitializer::autoKeyboardCheck() {
    const auto& keyboard = sharedCommonFunctions().settingsKBModal;
    if (!keyboard || keyboard->autoKeyboard != 1) return;
    if (autoKeyboardClickCount == 5) {
        autoKeyboardClickCount = 0;
    } else if (autoKeyboardClickCount == 1 && !platform::accessibility().isProcessTrusted(false)) {
        showTrustPrompt();
    }
    ++autoKeyboardClickCount;
    elementUnderPointer();
}

void AppInitializer::elementUnderPointer() {
    const auto pointer = platform::eventPoster().pointerLocation();
    if (!pointer) return;
    const QPointF p(pointer->x(), screenSize().height() - pointer->y());  // bottom-left
    if (p == lastMousePoint) return;
    auto element = platform::accessibility().elementAtPosition(
        UIElementUtilities::carbonScreenPointFromCocoaScreenPoint(p));
    if (!element) return;
    if (currentUIElement && currentUIElement->isSameElement(*element)) return;
    currentUIElement = element;

    const auto application = UIElementUtilities::ApplineageDescriptionOfUIElement(element);
    const auto role = UIElementUtilities::lineageDescriptionOfUIElement(element);
    const auto textRole = UIElementUtilities::focusValueOfUIElement(element);
    const bool isText = role == "AXTextArea" || role == "AXTextField" || !textRole.isEmpty();
    if (isText) {
        lastTextElementApplication = application;
        autoKeyboardAnchor = p;
        sharedCommonFunctions().showKeyboard();
    } else if (keyboardShown) {
        const auto windowName = UIElementUtilities::AppWindowlineageDescriptionOfUIElement(element);
        if (application != "Corvane Accessibility" || windowName != "Keyboard")
            sharedCommonFunctions().hideKeyboard();
    }
    if (xyModeWindowController && xyModeWindowController->window())
        platform::setIgnoresMouseEvents(xyModeWindowController->window(), false);
}

void AppInitializer::buildClickEffectOverlay() {
    window = std::make_unique<ClickFeedbackWindow>();
    // Every click shows the ring: in the program's windows and, through the global monitor,
    // in every other application's.
    auto feedback = [this](const platform::InputEvent& event) {
        overlayClickFeedback(event.location);
    };
    eventHandler =
        std::make_unique<GlobalEventMonitor>(platform::EventMasks::leftMouseDown, feedback);
    eventHandler->start();
    localEventHandler =
        platform::eventMonitors().addLocalMonitor(platform::EventMasks::leftMouseDown, feedback);
}

void AppInitializer::overlayClickFeedback(QPointF point) {
    const auto& options = sharedCommonFunctions().clickOptionModel;
    if (!window || !options || options->visualEffect != 1 || !clickFeedbackAllowed) return;
    const double side = options->visualSize * 1.5;
    auto* ring = window->cursorView();
    ring->setRingColor(paletteColor(options->barcolorSelectedIndex));
    window->placeRing(QRectF(point.x() - side / 2, point.y() - side / 2, side, side).toRect());
    window->raise();
    animateClickFeedback(ring);
}

void AppInitializer::showClickFeedback(QWidget* window, CursorView* view, double x, double y) {
    const auto& options = sharedCommonFunctions().clickOptionModel;
    if (!options || options->visualEffect != 1 || !window || !view) return;
    const double side = options->visualSize * 1.5, t = side / 2;
    // An older ring is removed, never the one about to be animated.
    for (auto* other : window->findChildren<CursorView*>()) {
        if (other == view || other->cursorTag != 10) continue;
        std::cout << "Removing Duplicates" << std::endl;
        other->deleteLater();
    }
    view->cursorTag = 10;
    view->setRingColor(paletteColor(options->barcolorSelectedIndex));
    const QPoint windowOrigin = window->geometry().topLeft();
    view->setGeometry(
        QRectF(x - t - windowOrigin.x(), y - t - windowOrigin.y(), side, side).toRect());
    animateClickFeedback(view);
}

bool AppInitializer::runScriptResource(const QString& name) {
    return sharedCommonFunctions().runScriptResource(name);
}

void AppInitializer::xyModeToolbarOnOff() {
    if (auto g = general())
        refresh(xyStatusItem, g->xyToolbar, activeOrInactive(xyModeOn, "XYMode"));
}

void AppInitializer::radarModeToolbarOnOff() {
    if (auto g = general())
        refresh(radarStatusItem, g->radarToolbar, activeOrInactive(radarModeOn, "RadarMode"));
}

void AppInitializer::handFreeModeToolbarOnOff() {
    if (auto g = general())
        refresh(handFreeStatusItem, g->handFreeToolbar,
                handsFreeModeOn ? QString() : QString("toolBarHandFreeModeDeactive"));
}

void AppInitializer::voiceToolbarOnOff() {
    const auto& voice = sharedCommonFunctions().voiceCommandModel;
    if (auto g = general())
        refresh(voiceStatusItem, g->voiceToolbar,
                activeOrInactive(voice && voice->enableVoice == 1, "Voice"));
}

void AppInitializer::speechToolbarOnOff() {
    if (auto g = general())
        refresh(speechStatusItem, g->speechToolbar, activeOrInactive(speechOverOn, "Speech"));
}

void AppInitializer::keyboardToolbarOnOff() {
    if (auto g = general())
        refresh(keyboardStatusItem, g->keyBoardToolbar,
                activeOrInactive(keyboardShown, "Keyboard"));
}

void AppInitializer::refreshStatusItems() {
    xyModeToolbarOnOff();
    radarModeToolbarOnOff();
    handFreeModeToolbarOnOff();
    voiceToolbarOnOff();
    speechToolbarOnOff();
    keyboardToolbarOnOff();
}

void restoreStartupMode() {
    normalizeKeyboardBaseSize();
    auto& hub = sharedCommonFunctions();
    auto modeSwitch = [&hub](VoiceCommandEnum command) {
        if (hub.completionHandler) hub.completionHandler(true, command, true);
    };
    switch (hub.generalKBModel ? int(hub.generalKBModel->mouseBtnTag) : 0) {
        // The switch sets the mode's flag once its window really exists.
        case 202:
            modeSwitch(VoiceCommandEnum::XYMODE);
            break;
        case 201:
            modeSwitch(VoiceCommandEnum::HANDSFREEMODE);
            break;
        case 203:
            modeSwitch(VoiceCommandEnum::RADARMODE);
            break;
        default:
            sharedStanderdMouse().applyAutoClickSetting();
            break;
    }
    if (hub.voiceCommandModel && hub.voiceCommandModel->enableVoice == 1) {
        // On only while a recogniser really listens; otherwise off everywhere it shows, as when
        // the user turns it on and it cannot listen.
        voiceCommandsOn = hub.listenForVoiceCommands();
        if (!voiceCommandsOn) hub.stopVoiceCommands();
    }
    sharedAppInitializer().refreshStatusItems();
    storeKeyboardBaseSize(588, 245);
}
