#pragma once

#include <opencv2/core.hpp>

namespace fakes {

// Debian's sample footage of a moving face.
constexpr const char* sampleFootage = "/usr/share/doc/opencv-doc/examples/data/Megamind.avi";

// A face cut from the sample footage with a margin of a quarter of its size on each side, so
// the face cascade finds it; the face itself is the centre two thirds.
const cv::Mat& sampleFace();
// A grey picture with `face` (the sample face by default) placed with its top-left corner at
// `corner`; what lies beyond the edges is cut off.
cv::Mat pictureWithFace(cv::Point corner, cv::Size size = {640, 480},
                        const cv::Mat& face = sampleFace());
cv::Mat blankPicture(cv::Size size = {640, 480});

}  // namespace fakes
