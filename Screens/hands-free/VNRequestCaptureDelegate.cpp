#include "Screens/hands-free/VNRequestCaptureDelegate.h"

const std::string faceRequestKey = "faceRequest";
const std::string resnetClassificationRequestKey = "resnetClassificationRequest";

void VNRequestCaptureDelegate::setRequest(const std::string& key, Request request) {
    std::lock_guard lock(mutex_);
    requests_[key] = std::move(request);
}

void VNRequestCaptureDelegate::removeRequest(const std::string& key) {
    std::lock_guard lock(mutex_);
    requests_.erase(key);
}

bool VNRequestCaptureDelegate::hasRequest(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return requests_.contains(key);
}

void VNRequestCaptureDelegate::setShouldTrack(bool on) {
    std::lock_guard lock(mutex_);
    shouldTrack_ = on;
}

bool VNRequestCaptureDelegate::shouldTrack() const {
    std::lock_guard lock(mutex_);
    return shouldTrack_;
}

void VNRequestCaptureDelegate::setFailHandler(FailHandler handler) {
    std::lock_guard lock(mutex_);
    failHandler_ = std::move(handler);
}

void VNRequestCaptureDelegate::clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    failHandler_ = nullptr;
}

void VNRequestCaptureDelegate::captureOutput(const cv::Mat& picture) {
    std::lock_guard lock(mutex_);
    if (!failHandler_) return;
    if (!shouldTrack_ || picture.empty()) {
        failHandler_();
        return;
    }
    for (const auto& [key, request] : requests_) request(picture);
}

VNRequestCaptureDelegate& sharedRequestCaptureDelegate() {
    static VNRequestCaptureDelegate delegate;
    return delegate;
}
