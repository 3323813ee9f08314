#pragma once

#include <QPointF>
#include <QRectF>

#include <opencv2/core/mat.hpp>

#include <memory>
#include <vector>

namespace platform {

// One face seen in a picture. Coordinates are normalised to the whole picture: x from 0 at the
// left edge to 1 at the right, y from 0 at the BOTTOM edge to 1 at the top (y grows upwards), so
// a face moving up gives larger y.
struct FaceObservation {
    QRectF boundingBox;
    // The face's vertical middle line from the brow down to the chin; empty when the face's
    // features were not found.
    std::vector<QPointF> medianLine;
};

// Finds faces and their landmarks in pictures. One object is used by one thread at a time.
class FaceLandmarks {
  public:
    virtual ~FaceLandmarks() = default;
    // False when the detector could not be set up; every picture then gives no face.
    virtual bool isReady() const = 0;
    // The faces in an 8-bit BGR picture; none for an empty picture.
    virtual std::vector<FaceObservation> detect(const cv::Mat& picture) = 0;
};

// The landmark detector of this system.
std::unique_ptr<FaceLandmarks> makeFaceLandmarks();

}  // namespace platform
