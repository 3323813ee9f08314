#include "platform/vision/CascadeFaceLandmarks.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

const char* const cascadeDir = "/usr/share/opencv4/haarcascades/";
// Detection runs on a copy at most this wide; faces are large in a webcam picture.
constexpr int detectionWidth = 320;

// Offsets along the median line from the eyes' midpoint, in face heights, downwards: brow,
// eyes, nose tip, mouth, chin. Typical proportions of a frontal face.
constexpr std::array<double, 5> medianOffsets = {-0.12, 0.0, 0.22, 0.38, 0.58};
// Where the eyes' midpoint sits when the eyes are not found, in face-box fractions from the top.
constexpr double eyeLevel = 0.38;

std::vector<cv::Rect> eyesIn(cv::CascadeClassifier& cascade, const cv::Mat& gray,
                             const cv::Rect& face) {
    const cv::Rect upper(face.x, face.y, face.width, face.height / 2);
    std::vector<cv::Rect> eyes;
    cascade.detectMultiScale(gray(upper), eyes, 1.1, 3, 0,
                             cv::Size(face.width / 8, face.width / 8));
    for (auto& eye : eyes) eye += upper.tl();
    // The two largest, left to right.
    std::sort(eyes.begin(), eyes.end(), [](auto& a, auto& b) { return a.area() > b.area(); });
    if (eyes.size() > 2) eyes.resize(2);
    std::sort(eyes.begin(), eyes.end(), [](auto& a, auto& b) { return a.x < b.x; });
    return eyes;
}

cv::Point2d centre(const cv::Rect& r) {
    return {r.x + r.width / 2.0, r.y + r.height / 2.0};
}

}  // namespace

CascadeFaceLandmarks::CascadeFaceLandmarks() {
    const std::string dir = cascadeDir;
    ready_ = faceCascade_.load(dir + "haarcascade_frontalface_alt.xml") &&
             eyeCascade_.load(dir + "haarcascade_eye.xml");
}

std::vector<FaceObservation> CascadeFaceLandmarks::detect(const cv::Mat& picture) {
    std::vector<FaceObservation> observations;
    if (!ready_ || picture.empty()) return observations;
    const double scale = std::min(1.0, double(detectionWidth) / picture.cols);
    cv::Mat gray;
    if (picture.channels() == 1)
        gray = picture;
    else
        cv::cvtColor(picture, gray, cv::COLOR_BGR2GRAY);
    cv::resize(gray, gray, cv::Size(), scale, scale, cv::INTER_AREA);
    cv::equalizeHist(gray, gray);

    std::vector<cv::Rect> faces;
    faceCascade_.detectMultiScale(gray, faces, 1.1, 3, 0, cv::Size(30, 30));
    const double w = gray.cols;
    const double h = gray.rows;
    // Picture pixels (origin top left) to the normalised, y-up coordinates.
    auto normalised = [&](cv::Point2d p) { return QPointF(p.x / w, 1.0 - p.y / h); };
    for (const auto& face : faces) {
        FaceObservation observation;
        observation.boundingBox =
            QRectF(face.x / w, 1.0 - (face.y + face.height) / h, face.width / w, face.height / h);
        const auto eyes = eyesIn(eyeCascade_, gray, face);
        cv::Point2d eyesMid(face.x + face.width / 2.0, face.y + face.height * eyeLevel);
        cv::Point2d down(0, 1);
        if (eyes.size() == 2) {
            const cv::Point2d a = centre(eyes[0]);
            const cv::Point2d b = centre(eyes[1]);
            eyesMid = (a + b) * 0.5;
            const cv::Point2d across = b - a;
            const double length = std::hypot(across.x, across.y);
            if (length > 0) down = cv::Point2d(-across.y, across.x) / length;
        }
        for (const double offset : medianOffsets) {
            // Kept on the face when a tilted line would leave its box.
            const cv::Point2d p = eyesMid + down * (offset * face.height);
            observation.medianLine.push_back(
                normalised({std::clamp(p.x, double(face.x), double(face.x + face.width)),
                            std::clamp(p.y, double(face.y), double(face.y + face.height))}));
        }
        observations.push_back(std::move(observation));
    }
    return observations;
}

std::unique_ptr<FaceLandmarks> makeFaceLandmarks() {
    return std::make_unique<CascadeFaceLandmarks>();
}

}  // namespace platform
