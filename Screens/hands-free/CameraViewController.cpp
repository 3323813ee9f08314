#include "Screens/hands-free/CameraViewController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <string>
#include <utility>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/input/EventPoster.h"
#include "platform/settings/SettingsStore.h"
#include "platform/video/VideoDevices.h"

namespace {

// The hub's XY slot holds this while a loop runs; it closes that loop's camera.
struct EndCaptureCallback {
    QPointer<OpencvWrapper> wrapper;
    void operator()(bool, VoiceCommandEnum, const QString&) const {
        if (wrapper) wrapper->endCapture();
    }
};

// Ends that the user is told about, with the alert's message.
struct Failure {
    CaptureEnd end;
    const char* message;
};
constexpr Failure failures[] = {
    {CaptureEnd::NoCamera, "The camera could not be opened."},
    {CaptureEnd::NoFrames, "The camera sends no picture."},
    {CaptureEnd::NoCascade, "The face detector could not be loaded."},
};
constexpr const char* failureTitle = "Handfree Mode";
// An alert whose OK only closes it.
constexpr int informationAlert = 4;

const Failure* failureFor(CaptureEnd end) {
    for (const auto& failure : failures)
        if (failure.end == end) return &failure;
    return nullptr;
}

// A coordinate as the diagnostics print it: 512.0, 384.25.
std::string printed(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string result(text, end);
    if (result.find_first_of(".en") == std::string::npos) result += ".0";
    return result;
}

std::string printedPair(double x, double y) {
    return "(" + printed(x) + ", " + printed(y) + ")";
}

// The pointer's height above the bottom: below the screen it becomes 3; above, the top edge, so
// a head that went too far up brings the pointer down again as soon as it turns.
double keptOnScreen(double height, double screenHeight) {
    if (height < 0) return 3;
    return std::min(height, screenHeight);
}

}  // namespace

CameraViewController::CameraViewController(QObject* parent) : QObject(parent) {}

void CameraViewController::setUpTracking() {
    if (sessionEnded_) return;
    if (current_ && current_ != this) current_->abandon();
    current_ = this;
    restartTimer_.cancel();
    restartCancelObserver_.remove();

    clickFeedbackAllowed = false;
    handsFreeModeOn = true;
    const QSizeF& screen = screenSize();
    platform::eventPoster().warpPointer(QPointF(screen.width() * 0.5, screen.height() * 0.5));

    if (wrapper_) {
        wrapper_->cancel();
        wrapper_->deleteLater();
    }
    auto* wrapper = new OpencvWrapper(this);
    wrapper_ = wrapper;
    handsFreeModel = platform::currentRecord<HandsFreeModel>(platform::settingsStore());
    if (!handsFreeModel) return endSession(CaptureEnd::Closed);
    autoClick = handsFreeModel->autoClick != 0;
    verticalSpeed = static_cast<int>(handsFreeModel->vertical) / 130.0;
    horizontalSpeed = static_cast<int>(handsFreeModel->horizontal) / 130.0;
    shouldShowCalibration = handsFreeModel->handfreeMouse != 0;
    wrapper->doCalibrationRequired = shouldShowCalibration;
    wrapper->timeout = handsFreeModel->accepting;
    // Tag 100 is the first camera; any other tag is the camera's index.
    const int tag = handsFreeModel->webCamTag;
    wrapper->webCamTag = cameraThereFor(tag == 100 ? 0 : tag);
    sharedCommonFunctions().xyCompletionHandler = EndCaptureCallback{wrapper_};
    wrapper->delegate = this;
    wrapper->videoCapture([this](CaptureEnd end) { captureEnded(end); });
}

int CameraViewController::cameraThereFor(int chosen) {
    const auto cameras = platform::cameras();
    if (chosen == 0 || cameras.empty() || chosen < int(cameras.size())) return chosen;
    const auto message =
        localizedString("The chosen camera, camera %1, is not connected, so %2 is used.")
            .arg(chosen + 1)
            .arg(QString::fromStdString(cameras.front().name));
    std::cerr << "The chosen camera " << chosen + 1 << " is not connected; the first is used.\n";
    sharedCommonFunctions().showAlert(localizedString(failureTitle), message, false,
                                      informationAlert);
    return 0;
}

void CameraViewController::transferValueToSwift(std::int32_t x, std::int32_t y) {
    if (isResetTimer) {
        isResetTimer = false;
        isResetVal = true;
        isFirstTime = false;
    }
    applyFacePosition(x, y);
}

void CameraViewController::applyFacePosition(std::int64_t x, std::int64_t y) {
    if (isResetVal) {
        initialX = x;
        initialY = y;
        isFirstTimeProcessingDone = true;
        isResetVal = false;
    }
    xVal = x;
    yVal = y;
    // One anchor at a time, of the earliest report still waiting: a later report's would find
    // the neutral point already set, since nothing clears it.
    if (!anchor_.isActive())
        anchor_ = platform::scheduler().schedule(platform::seconds(4.0),
                                                 [this, x, y] { delayedAnchor(x, y); });
    // Only horizontal movement moves the neutral point, on both axes.
    if (std::abs(initialX - xVal) > 60) {
        initialX = x;
        initialY = y;
        isFirstTimeProcessingDone = true;
    }
    if (!isFirstTime) {
        if (autoClick) {
            blackWC = mainStoryboard().instantiate<::blackWC>("blackWC");
            if (blackWC) blackWC->showWindow();
        }
        const auto pointer = platform::eventPoster().pointerLocation();
        locationMouse = platform::flippedPoint(pointer.value_or(QPointF()), screenSize().height());
        yPos = locationMouse.y();
        initialPointX = x;
        initialPointY = y;
        isFirstTime = true;
    }
    // The step follows the change since the previous report. Camera x grows towards the
    // user's left and camera y downwards, so a head moved right or up moves the pointer so.
    xPoint = (initialPointX - x) * 6 * horizontalSpeed;
    yPoint = (initialPointY - y) * 6 * verticalSpeed;
    initialPointX = x;
    initialPointY = y;
    movePointer();
}

void CameraViewController::delayedAnchor(std::int64_t x, std::int64_t y) {
    if (isFirstTimeProcessingDone) return;
    initialX = x;
    initialY = y;
    isFirstTimeProcessingDone = true;
}

// Two stages of the same step per report. The pointer's x comes from the desktop at every
// move; its height is the controller's own `yPos`.
void CameraViewController::movePointer() {
    auto& poster = platform::eventPoster();
    const auto pointer = poster.pointerLocation();
    if (!pointer) return;
    const double height = screenSize().height();
    const QPointF p = platform::flippedPoint(*pointer, height);
    locationMouse = p;
    if (p.x() > 2) {
        locationMouse.setX(p.x() + xPoint);
        yPos = keptOnScreen(yPos + yPoint, height);
        if (locationMouse.x() < 0) locationMouse.setX(3);
        std::cout << "FINAL VALUES___________NEGETIVE22_________ "
                  << printedPair(locationMouse.x(), yPos) << std::endl;
        if (p.x() == locationMouse.x() && p.y() == yPos) return;
        poster.warpPointer(QPointF(locationMouse.x(), height - yPos));
    }
    if (yPos <= 2) return;
    double x = locationMouse.x() + xPoint;
    yPos = keptOnScreen(yPos + yPoint, height);
    if (x < 0) x = 3;
    poster.warpPointer(QPointF(x, height - yPos));
    std::cout << "FINAL VALUES____________________ " << printedPair(x, height - yPos) << std::endl;
}

void CameraViewController::resetValue() {
    if (blackWC) AutoClickWC::closeAutoClickWindows();
    isResetTimer = true;
    isResetVal = true;
}

void CameraViewController::restartEverything() {
    resetValue();
    restartCancelObserver_ =
        platform::notifications().addObserver("resetCam", [this](auto&) { cancelRestart(); });
    restartTimer_ = platform::scheduler().schedule(platform::Duration::zero(), [this] {
        restartCancelObserver_.remove();
        setUpTracking();
    });
}

void CameraViewController::captureEnded(CaptureEnd end) {
    // After a lost track the queued loop carries the session on.
    if (restartTimer_.isActive()) return;
    endSession(end);
}

void CameraViewController::cancelRestart() {
    restartTimer_.cancel();
    restartCancelObserver_.remove();
    endSession(CaptureEnd::Closed);
}

void CameraViewController::endSession(CaptureEnd end) {
    if (std::exchange(sessionEnded_, true)) return;
    anchor_.cancel();
    clickFeedbackAllowed = true;
    releaseEndCaptureCallback();
    const Failure* failure = failureFor(end);
    if (failure) {
        std::cerr << failure->message << std::endl;
        sharedCommonFunctions().showAlert(localizedString(failureTitle),
                                          localizedString(failure->message), false,
                                          informationAlert);
    }
    platform::notifications().post("resetCameraIcon");
    // The toolbar switches the mode off on "resetCameraIcon"; without one it is off all the same.
    if (failure) handsFreeModeOn = false;
    if (current_ == this) current_ = nullptr;
    deleteLater();
}

// A newer session took over: this one ends without a word.
void CameraViewController::abandon() {
    sessionEnded_ = true;
    anchor_.cancel();
    restartTimer_.cancel();
    restartCancelObserver_.remove();
    if (wrapper_) wrapper_->cancel();
    releaseEndCaptureCallback();
    deleteLater();
}

void CameraViewController::releaseEndCaptureCallback() {
    auto& slot = sharedCommonFunctions().xyCompletionHandler;
    const auto* callback = slot.target<EndCaptureCallback>();
    if (callback && (!callback->wrapper || callback->wrapper == wrapper_)) slot = nullptr;
}
