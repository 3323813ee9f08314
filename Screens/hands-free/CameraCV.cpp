#include "Screens/hands-free/CameraCV.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QImage>
#include <QMetaObject>
#include <QVBoxLayout>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <iostream>

#include "Screens/ScreenGeometry.h"
#include "Screens/hands-free/VNRequestCaptureDelegate.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/input/EventPoster.h"
#include "platform/vision/FaceLandmarks.h"

namespace {

// Pointer points per unit of normalised landmark movement.
constexpr double stepGain = 10;
// How often the step is added to the pointer while the camera runs.
constexpr double tickInterval = 1.0 / 30;
const QSize previewSize(480, 360);

}  // namespace

CameraCV::CameraCV()
    : WindowController(new QWidget),
      requestDelegate_(sharedRequestCaptureDelegate()),
      captureSession_(std::make_unique<CaptureSession>()),
      landmarks_(platform::makeFaceLandmarks()) {
    setUpViews();
    configureWindow();
    startCapture();
}

CameraCV::~CameraCV() {
    if (window()) window()->removeEventFilter(this);
    // No picture may reach this tracker once it goes: the reader ends, then the shared table
    // lets go of the request and the fail handler that point here.
    captureSession_->sessionDelegate = nullptr;
    captureSession_->stop();
    requestDelegate_.clear();
}

void CameraCV::setUpViews() {
    QWidget* root = window();
    root->setStyleSheet("background: white;");
    cameraView_ = new QLabel;
    cameraView_->setFixedSize(previewSize);
    cameraView_->setAlignment(Qt::AlignCenter);
    cameraView_->setStyleSheet("border: 1px solid grey; border-radius: 4px;");
    auto* statusBox = new QFrame;
    statusBox->setStyleSheet("border-radius: 5px;");
    statusView_ = new QLabel(statusBox);
    statusView_->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(statusBox))->addWidget(statusView_);
    eyeView_ = new QLabel(QString::fromUtf8("\U0001F441"));
    eyeView_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(root);
    layout->addWidget(cameraView_);
    layout->addWidget(statusBox);
    layout->addWidget(eyeView_);
    root->setContextMenuPolicy(Qt::ActionsContextMenu);
    addMenuItem("Tracking", true, &CameraCV::toggleTracking);
    addMenuItem("Low Power", true, &CameraCV::toggleLowPower);
    addMenuItem("Hide Faces", false, &CameraCV::toggleHideFaces);
    addMenuItem("Classification", false, &CameraCV::toggleClassification);
}

void CameraCV::addMenuItem(const QString& title, bool checked, bool (CameraCV::*toggle)()) {
    auto* item = new QAction(title, window());
    item->setCheckable(true);
    item->setChecked(checked);
    connect(item, &QAction::triggered, this,
            [this, item, toggle] { item->setChecked((this->*toggle)()); });
    window()->addAction(item);
}

void CameraCV::configureWindow() {
    QWidget* root = window();
    root->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
    root->setFixedSize(root->sizeHint());
    root->installEventFilter(this);
}

void CameraCV::startCapture() {
    if (!captureSession_->hasPreview()) return;
    // On the next main-queue turn: until then pictures find no fail handler and are ignored.
    startStep_ = platform::scheduler().schedule(platform::Duration(0), [this] {
        addLandmarksRequest();
        requestDelegate_.setFailHandler([this] { clearFaceViews(); });
    });
    captureSession_->setCaptureDelegate(&requestDelegate_);
    captureSession_->sessionDelegate = this;
    captureSession_->setPreview([this](const cv::Mat& picture) { showPreview(picture); });
}

void CameraCV::addLandmarksRequest() {
    // Runs on the reader thread; only the median lines cross to the main thread.
    requestDelegate_.setRequest(faceRequestKey, [this](const cv::Mat& picture) {
        for (auto& face : landmarks_->detect(picture)) {
            if (face.medianLine.empty()) continue;
            QMetaObject::invokeMethod(
                this, [this, line = std::move(face.medianLine)] { updatePointerStep(line); },
                Qt::QueuedConnection);
        }
    });
}

void CameraCV::showPreview(const cv::Mat& picture) {
    // Reader thread. A picture that comes while the last one waits is not shown.
    if (previewPending_.exchange(true)) return;
    cv::Mat rgb;
    cv::cvtColor(picture, rgb, cv::COLOR_BGR2RGB);
    QImage image =
        QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
    QMetaObject::invokeMethod(
        this,
        [this, image = std::move(image)] {
            previewPending_ = false;
            cameraView_->setPixmap(QPixmap::fromImage(image.scaled(
                cameraView_->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)));
        },
        Qt::QueuedConnection);
}

void CameraCV::updatePointerStep(const std::vector<QPointF>& medianLine) {
    if (medianLine.size() < 3) return;
    const QPointF p = medianLine[2];
    if (!isFirstTime_) {
        const double height = screenSize().height();
        const QPointF pointer = platform::eventPoster().pointerLocation().value_or(QPointF());
        locationMouse_ = platform::flippedPoint(pointer, height);
        yPos_ = height - locationMouse_.y();
        initialPointX_ = p.x();
        initialPointY_ = p.y();
        isFirstTime_ = true;
    }
    std::cout << p.x() << " " << p.y() << std::endl;
    xPoint_ = (initialPointX_ - p.x()) * stepGain;
    yPoint_ = (initialPointY_ - p.y()) * stepGain;
}

void CameraCV::moveCursor() {
    const QSizeF& screen = screenSize();
    // Off one edge, the pointer comes back at the other before the step is added.
    if (locationMouse_.x() <= 0)
        locationMouse_.setX(screen.width());
    else if (locationMouse_.x() >= screen.width())
        locationMouse_.setX(0);
    if (yPos_ <= 0)
        yPos_ = screen.height();
    else if (yPos_ >= screen.height())
        yPos_ = 0;
    locationMouse_.rx() += xPoint_;
    yPos_ += yPoint_;
    std::cout << locationMouse_.x() << " " << yPos_ << std::endl;
    platform::eventPoster().warpPointer(QPointF(locationMouse_.x(), yPos_));
}

void CameraCV::sessionRunningChanged(bool running) {
    eyeView_->setVisible(!running);
    if (running) {
        tick_ = platform::scheduler().repeat(platform::seconds(tickInterval),
                                             [this] { timerAction(); });
        return;
    }
    tick_.cancel();
    statusView_->setText("You're (not) being watched");
    faceViews.clear();
    refreshFaceViews();
}

void CameraCV::handleOcclusionChange(bool visible) {
    if (visible)
        captureSession_->start();
    else
        captureSession_->stop();
}

bool CameraCV::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        handleOcclusionChange(event->type() == QEvent::Show);
    return WindowController::eventFilter(watched, event);
}

void CameraCV::refreshFaceViews() {
    for (auto* view : cameraView_->findChildren<FaceView*>(Qt::FindDirectChildrenOnly)) {
        const bool listed = std::any_of(faceViews.begin(), faceViews.end(),
                                        [view](const auto& kept) { return kept == view; });
        if (!listed) view->setParent(nullptr);
    }
    FaceView* first = nullptr;
    for (const auto& view : faceViews) {
        if (!view) continue;
        view->setParent(cameraView_);
        view->show();
        if (first)
            view->stackUnder(first);
        else
            first = view;
    }
}

void CameraCV::clearFaceViews() {
    // Called on the reader thread: the views are cleared on the main thread.
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (const auto& view : faceViews)
                if (view) view->updateFrame(QRect());
        },
        Qt::QueuedConnection);
}

bool CameraCV::toggleTracking() {
    requestDelegate_.setShouldTrack(!requestDelegate_.shouldTrack());
    return requestDelegate_.shouldTrack();
}

bool CameraCV::toggleLowPower() {
    captureSession_->setLowPower(!captureSession_->lowPower());
    return captureSession_->lowPower();
}

bool CameraCV::toggleHideFaces() {
    hideFace_ = !hideFace_;
    faceViews.clear();
    refreshFaceViews();
    return hideFace_;
}

bool CameraCV::toggleClassification() {
    // No classification request is ever added, so switching it on changes nothing.
    if (!requestDelegate_.hasRequest(resnetClassificationRequestKey)) return true;
    requestDelegate_.removeRequest(resnetClassificationRequestKey);
    return false;
}
