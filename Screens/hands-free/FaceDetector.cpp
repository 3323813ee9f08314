#include "Screens/hands-free/FaceDetector.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>

FaceDetector::FaceDetector(cv::CascadeClassifier classifier) : classifier_(std::move(classifier)) {}

FaceDetector::FaceDetector(const std::string& cascadePath)
    : FaceDetector(loadCascade(cascadePath)) {}

cv::CascadeClassifier FaceDetector::loadCascade(const std::string& cascadePath) {
    cv::CascadeClassifier classifier;
    if (!classifier.load(cascadePath)) {
        std::cerr << "Error creating cascade classifier. Make sure the file" << std::endl;
        std::cerr << cascadePath << " exists." << std::endl;
    }
    return classifier;
}

cv::Point FaceDetector::detect(const cv::Mat& frame, platform::TimePoint now) {
    lastReadHadPicture_ = !frame.empty();
    // No picture: the face held and the scale stay as they were, so no size becomes NaN.
    if (!lastReadHadPicture_ || !hasClassifier()) return faceCentre_;
    downscale_ = static_cast<double>(std::min(detectionWidth, frame.cols)) / frame.cols;
    cv::resize(frame, detectionImage_,
               cv::Size(static_cast<int>(frame.cols * downscale_),
                        static_cast<int>(frame.rows * downscale_)),
               0, 0, cv::INTER_LINEAR);
    try {
        if (hasFace_) {
            detectAroundRoi(now);
            if (patchSearchActive_) templateMatching(now);
        } else {
            detectAllSizes();
        }
    } catch (const cv::Exception& error) {
        // A picture of another size than the face held was found in: start over.
        std::cerr << "Face detection failed: " << error.what() << std::endl;
        forgetFace();
    }
    return faceCentre_;
}

cv::Rect FaceDetector::faceInFrame() const {
    return {static_cast<int>(faceBox_.x / downscale_), static_cast<int>(faceBox_.y / downscale_),
            static_cast<int>(faceBox_.width / downscale_),
            static_cast<int>(faceBox_.height / downscale_)};
}

void FaceDetector::detectAllSizes() {
    const int rows = detectionImage_.rows;
    classifier_.detectMultiScale(detectionImage_, hits_, 1.1, 3, 0, cv::Size(rows / 5, rows / 5),
                                 cv::Size(2 * rows / 3, 2 * rows / 3));
    if (!hits_.empty()) holdFace(smallestHit(hits_));
}

void FaceDetector::detectAroundRoi(platform::TimePoint now) {
    const int w = faceBox_.width;
    const int h = faceBox_.height;
    // The largest size is square on the width.
    classifier_.detectMultiScale(detectionImage_(searchBox_), hits_, 1.1, 3, 0,
                                 cv::Size(8 * w / 10, 8 * h / 10),
                                 cv::Size(12 * w / 10, 12 * w / 10));
    if (hits_.empty()) {
        std::cout << "VALUES_________ NOT  " << std::endl;
        patchSearchActive_ = true;
        if (!patchSearchStart_) patchSearchStart_ = now;
        return;
    }
    std::cout << "VALUES_________ FOUND   " << std::endl;
    patchSearchActive_ = false;
    patchSearchStart_.reset();
    const cv::Rect hit = smallestHit(hits_);
    holdFace({searchBox_.x + hit.x, searchBox_.y + hit.y, hit.width, hit.height});
}

void FaceDetector::templateMatching(platform::TimePoint now) {
    const std::chrono::duration<double> elapsed = now - *patchSearchStart_;
    if (elapsed.count() > matchTimeLimit || facePatch_.cols < 2 || facePatch_.rows < 2) {
        forgetFace();
        return;
    }
    cv::matchTemplate(detectionImage_(searchBox_), facePatch_, matchScores_, cv::TM_CCOEFF_NORMED);
    cv::normalize(matchScores_, matchScores_, 0, 1, cv::NORM_MINMAX, -1, cv::Mat());
    cv::Point best;
    cv::minMaxLoc(matchScores_, nullptr, nullptr, nullptr, &best);
    const cv::Rect match{best.x + searchBox_.x, best.y + searchBox_.y, facePatch_.cols,
                         facePatch_.rows};
    // The face held becomes the doubled area around the best match.
    holdFace(growBox(match, bounds()));
}

void FaceDetector::holdFace(const cv::Rect& box) {
    hasFace_ = true;
    faceBox_ = box;
    facePatch_ = cutPatch(detectionImage_, faceBox_);
    searchBox_ = growBox(faceBox_, bounds());
    faceCentre_ = boxCentre(faceBox_);
}

void FaceDetector::forgetFace() {
    hasFace_ = false;
    patchSearchActive_ = false;
    patchSearchStart_.reset();
    faceBox_ = {};
    faceCentre_ = {};
}

cv::Rect FaceDetector::growBox(const cv::Rect& box, const cv::Rect& bounds) {
    cv::Rect grown{box.x - box.width / 2, box.y - box.height / 2, 2 * box.width, 2 * box.height};
    if (grown.x < bounds.x) {
        grown.width += grown.x;
        grown.x = bounds.x;
    }
    if (grown.y < bounds.y) {
        grown.height += grown.y;
        grown.y = bounds.y;
    }
    if (grown.x + grown.width > bounds.width) grown.width = bounds.width - grown.x;
    if (grown.y + grown.height > bounds.height) grown.height = bounds.height - grown.y;
    return grown;
}

cv::Mat FaceDetector::cutPatch(const cv::Mat& image, const cv::Rect& box) {
    return image(cv::Rect(box.x + box.width / 4, box.y + box.height / 4, box.width / 2,
                          box.height / 2))
        .clone();
}

cv::Point FaceDetector::boxCentre(const cv::Rect& box) {
    return {box.x + box.width / 2, box.y + box.height / 2};
}

cv::Rect FaceDetector::smallestHit(const std::vector<cv::Rect>& hits) {
    // min_element keeps the first of equal areas.
    return *std::min_element(hits.begin(), hits.end(), [](const cv::Rect& a, const cv::Rect& b) {
        return a.area() < b.area();
    });
}
