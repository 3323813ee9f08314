#include "tests/fakes/SyntheticFaces.h"

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <opencv2/videoio.hpp>

#include <stdexcept>

#include "Screens/hands-free/OpencvWrapper.h"

namespace fakes {
namespace {

const cv::Scalar grey(120, 120, 120);

cv::Mat cutSampleFace() {
    cv::VideoCapture footage(sampleFootage);
    cv::Mat frame;
    for (int i = 0; i <= 10; ++i) footage.read(frame);
    cv::CascadeClassifier cascade(OpencvWrapper::defaultCascadePath());
    std::vector<cv::Rect> faces;
    if (!frame.empty()) cascade.detectMultiScale(frame, faces, 1.1, 3, 0);
    if (faces.empty()) throw std::runtime_error("no face in the sample footage");
    const auto face = *std::max_element(faces.begin(), faces.end(),
                                        [](auto& a, auto& b) { return a.area() < b.area(); });
    const cv::Rect withMargin(face.x - face.width / 4, face.y - face.height / 4, face.width * 3 / 2,
                              face.height * 3 / 2);
    return frame(withMargin & cv::Rect(0, 0, frame.cols, frame.rows)).clone();
}

}  // namespace

const cv::Mat& sampleFace() {
    static const cv::Mat face = cutSampleFace();
    return face;
}

cv::Mat pictureWithFace(cv::Point corner, cv::Size size, const cv::Mat& face) {
    cv::Mat picture = blankPicture(size);
    const cv::Rect placed(corner, face.size());
    const cv::Rect visible = placed & cv::Rect(0, 0, size.width, size.height);
    if (!visible.empty()) face(visible - corner).copyTo(picture(visible));
    return picture;
}

cv::Mat blankPicture(cv::Size size) {
    return cv::Mat(size, CV_8UC3, grey);
}

}  // namespace fakes
