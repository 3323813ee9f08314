#pragma once

#include <opencv2/objdetect.hpp>

#include "platform/vision/FaceLandmarks.h"

namespace platform {

// Landmarks from OpenCV's cascades (no trained landmark model ships with the system): the
// frontal-face cascade finds the face, the eye cascade its eyes in the upper half. The median
// line runs through the eyes' midpoint perpendicular to the line between the eyes (upright
// when fewer than two eyes are found), with points at fixed fractions of the face's height.
class CascadeFaceLandmarks final : public FaceLandmarks {
  public:
    CascadeFaceLandmarks();

    bool isReady() const override { return ready_; }
    std::vector<FaceObservation> detect(const cv::Mat& picture) override;

  private:
    cv::CascadeClassifier faceCascade_;
    cv::CascadeClassifier eyeCascade_;
    bool ready_ = false;
};

}  // namespace platform
