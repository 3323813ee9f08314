#pragma once

#include <opencv2/core.hpp>
#include <opencv2/objdetect.hpp>

#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/scheduler/Scheduler.h"

// Finds the user's face while the camera loop calibrates: a cascade detection over the whole
// picture until a face is held, then only around that face, with a patch search of the face's
// centre for a while when the cascade misses. Detection runs on a copy scaled to at most
// `detectionWidth` pixels wide; boxes are in pixels of that copy unless said otherwise.
class FaceDetector {
  public:
    static constexpr int detectionWidth = 320;
    static constexpr double matchTimeLimit = 10.0;  // seconds of one patch search

    explicit FaceDetector(cv::CascadeClassifier classifier);
    explicit FaceDetector(const std::string& cascadePath);
    // The cascade in this file; none when it is missing or no cascade. Loading takes a while,
    // so a live run loads it off the main thread.
    static cv::CascadeClassifier loadCascade(const std::string& cascadePath);

    // False when the cascade file is missing or no cascade; nothing can be detected then.
    bool hasClassifier() const { return !classifier_.empty(); }

    // Updates the face held from the camera's latest picture, taken at `now` on the
    // scheduler's clock; returns its centre. Safe on any one thread at a time.
    cv::Point detect(const cv::Mat& frame, platform::TimePoint now);
    // The same, the picture taken now.
    cv::Point detect(const cv::Mat& frame) { return detect(frame, platform::scheduler().now()); }
    // The face held, in pixels of the full picture.
    cv::Rect faceInFrame() const;
    // A face is held and the last picture was one: an empty picture shows no face.
    bool seesFace() const { return hasFace_ && lastReadHadPicture_; }

    // The box doubled about its centre, clipped to `bounds` (which start at 0, 0).
    static cv::Rect growBox(const cv::Rect& box, const cv::Rect& bounds);
    // A copy of the centre half of `box`.
    static cv::Mat cutPatch(const cv::Mat& image, const cv::Rect& box);
    static cv::Point boxCentre(const cv::Rect& box);
    // The box of least area; of equal areas the first.
    static cv::Rect smallestHit(const std::vector<cv::Rect>& hits);

  private:
    void detectAllSizes();
    void detectAroundRoi(platform::TimePoint now);
    void templateMatching(platform::TimePoint now);
    void holdFace(const cv::Rect& box);
    void forgetFace();
    cv::Rect bounds() const { return {0, 0, detectionImage_.cols, detectionImage_.rows}; }

    cv::CascadeClassifier classifier_;
    cv::Mat detectionImage_;
    std::vector<cv::Rect> hits_;
    cv::Rect faceBox_;
    cv::Rect searchBox_;
    cv::Mat facePatch_;
    cv::Mat matchScores_;
    bool patchSearchActive_ = false;
    // When the cascade first missed the face held, on the scheduler's clock.
    std::optional<platform::TimePoint> patchSearchStart_;
    bool hasFace_ = false;
    bool lastReadHadPicture_ = false;
    double downscale_ = 1.0;
    cv::Point faceCentre_;
};
