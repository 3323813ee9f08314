// The camera loop's per-frame cost at 640 x 480 on one core: a calibration step (detection on
// the picture scaled to at most 320 px, only around the face once one is held) and a tracking
// step (MOSSE update plus smoothing), each against a naive baseline that runs the cascade over
// every full-size picture, and against the full-size cascade kept to the calibration's sizes.
// Then the whole loop for 5 s of calibration and tracking on a camera of 30 frames a second,
// with the main thread's longest stall: the longest it spent on one event (a timer, a paint, a
// queued call), during which it could answer nothing else.
//
//   camera_bench [video] [benchmark flags]   (video: Debian's sample footage by default)

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>
#include <opencv2/tracking.hpp>
#include <opencv2/tracking/tracking_legacy.hpp>
#include <opencv2/videoio.hpp>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Screens/hands-free/FaceDetector.h"
#include "Screens/hands-free/OpencvWrapper.h"
#include "Screens/hands-free/SmoothedCorner.h"
#include "platform/Platform.h"
#include "platform/camera/CameraOpener.h"
#include "platform/display/QtDisplay.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/QtScheduler.h"

namespace {

constexpr const char* sampleFootage = "/usr/share/doc/opencv-doc/examples/data/Megamind.avi";
constexpr int frameLimit = 90;
const cv::Size benchSize(640, 480);

std::vector<cv::Mat> frames;

// The recorded pictures forwards then backwards, so consecutive pictures stay neighbours and
// the tracker never sees a jump.
class PingPongFrames final : public platform::FrameSource {
  public:
    explicit PingPongFrames(int first = 0) : first_(first) {}
    bool isOpened() const override { return true; }
    void read(cv::Mat& frame) override {
        const int count = static_cast<int>(frames.size()) - first_;
        const int period = std::max(1, 2 * count - 2);
        const int phase = next_++ % period;
        frame = frames[first_ + (phase < count ? phase : period - phase)];
    }
    void release() override {}

  private:
    int first_;
    int next_ = 0;
};

// The recorded pictures as a camera gives them: each read waits for the next frame boundary.
class LiveFrames final : public platform::FrameSource {
  public:
    static constexpr std::chrono::microseconds period{33333};
    bool isOpened() const override { return opened_; }
    bool isLive() const override { return true; }
    void read(cv::Mat& frame) override {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now().time_since_epoch();
        std::this_thread::sleep_until(Clock::time_point((now / period + 1) * period));
        frames_.read(frame);
    }
    void release() override { opened_ = false; }

  private:
    PingPongFrames frames_;
    bool opened_ = true;
};

// Times every event the main thread handles while `timing` is set.
class TimedApplication final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        if (!timing) return QApplication::notify(receiver, event);
        const auto began = std::chrono::steady_clock::now();
        const bool handled = QApplication::notify(receiver, event);
        longest = std::max(longest, std::chrono::steady_clock::now() - began);
        return handled;
    }
    bool timing = false;
    std::chrono::steady_clock::duration longest{0};
};

// The main thread's longest stall, in seconds, while the loop calibrates (with a 2 s
// countdown) and tracks for 5 s.
double longestMainThreadStall(TimedApplication& application) {
    platform::setCameraOpener([](int) { return std::make_unique<LiveFrames>(); });
    OpencvWrapper wrapper;
    wrapper.doCalibrationRequired = true;
    wrapper.timeout = 2;
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    application.timing = true;
    wrapper.videoCapture([&](CaptureEnd) { loop.quit(); });
    loop.exec();
    application.timing = false;
    wrapper.cancel();
    platform::setCameraOpener({});
    return std::chrono::duration<double>(application.longest).count();
}

cv::Rect fullFrameFace(cv::CascadeClassifier& cascade, const cv::Mat& frame) {
    std::vector<cv::Rect> hits;
    const int rows = frame.rows;
    cascade.detectMultiScale(frame, hits, 1.1, 3, 0, cv::Size(rows / 5, rows / 5),
                             cv::Size(2 * rows / 3, 2 * rows / 3));
    return hits.empty() ? cv::Rect() : FaceDetector::smallestHit(hits);
}

void CalibrationStep(benchmark::State& state) {
    PingPongFrames source;
    FaceDetector detector(OpencvWrapper::defaultCascadePath());
    cv::Mat frame;
    for (auto _ : state) {
        source.read(frame);
        benchmark::DoNotOptimize(detector.detect(frame));
    }
}

void TrackingStep(benchmark::State& state) {
    cv::CascadeClassifier cascade(OpencvWrapper::defaultCascadePath());
    int first = 0;
    cv::Rect face;
    while (first < static_cast<int>(frames.size()) &&
           (face = fullFrameFace(cascade, frames[first])).empty())
        ++first;
    if (face.empty()) {
        state.SkipWithError("no face in the pictures");
        return;
    }
    PingPongFrames source(first);
    cv::Mat frame;
    source.read(frame);
    auto tracker = cv::legacy::TrackerMOSSE::create();
    cv::Rect2d box(face);
    tracker->init(frame, box);
    std::int32_t previousX = 0, previousY = 0;
    for (auto _ : state) {
        source.read(frame);
        tracker->update(frame, box);
        const auto x = static_cast<std::int32_t>(box.x);
        const auto y = static_cast<std::int32_t>(box.y);
        benchmark::DoNotOptimize(smoothedCorner(previousX, x) + smoothedCorner(previousY, y));
        previousX = x;
        previousY = y;
    }
}

// The cascade as it comes: every size over the whole full-size picture.
void NaiveBaseline(benchmark::State& state) {
    cv::CascadeClassifier cascade(OpencvWrapper::defaultCascadePath());
    PingPongFrames source;
    cv::Mat frame;
    std::vector<cv::Rect> hits;
    for (auto _ : state) {
        source.read(frame);
        cascade.detectMultiScale(frame, hits, 1.1, 3);
        benchmark::DoNotOptimize(hits.data());
    }
}

// A stricter reference: the full-size picture with the calibration's own face-size limits.
void SizedFullFrameCascade(benchmark::State& state) {
    cv::CascadeClassifier cascade(OpencvWrapper::defaultCascadePath());
    PingPongFrames source;
    cv::Mat frame;
    for (auto _ : state) {
        source.read(frame);
        benchmark::DoNotOptimize(fullFrameFace(cascade, frame));
    }
}

BENCHMARK(CalibrationStep)->Unit(benchmark::kMillisecond);
BENCHMARK(TrackingStep)->Unit(benchmark::kMillisecond);
BENCHMARK(NaiveBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(SizedFullFrameCascade)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per step, in seconds, for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs)
            if (!run.error_occurred && run.iterations > 0)
                seconds[run.benchmark_name()] = run.real_accumulated_time / run.iterations;
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    std::string video = sampleFootage;
    if (argc > 1 && argv[1][0] != '-') {
        video = argv[1];
        --argc;
        ++argv;
    }
    cv::VideoCapture capture(video);
    for (cv::Mat frame; frames.size() < frameLimit && capture.read(frame);) {
        cv::Mat scaled;
        cv::resize(frame, scaled, benchSize);
        frames.push_back(scaled);
    }
    if (frames.size() < 2) {
        std::fprintf(stderr, "%s: fewer than two pictures\n", video.c_str());
        return 1;
    }
    // The cost on one core, as the program pays it beside everything else.
    cv::setNumThreads(1);
    // The loop's windows need no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    TimedApplication application(qtArgc, argv);
    platform::QtScheduler clock;  // the detector's patch search reads its time
    platform::NotificationCenter notifications;
    platform::QtDisplay display;  // the countdown is placed clear of the toolbar on the screen
    platform::Services services;
    services.scheduler = &clock;
    services.notifications = &notifications;
    services.display = &display;
    platform::install(services);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The detector's diagnostics would bury the table: only the reporter writes to stdout.
    std::ostream console(std::cout.rdbuf());
    reporter.SetOutputStream(&console);
    reporter.SetErrorStream(&console);
    std::streambuf* const diagnostics = std::cout.rdbuf(nullptr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double stall = longestMainThreadStall(application);
    std::cout.rdbuf(diagnostics);
    std::cout.clear();
    const auto& s = reporter.seconds;
    for (const char* baseline : {"NaiveBaseline", "SizedFullFrameCascade"}) {
        if (!s.contains(baseline)) continue;
        for (const char* step : {"CalibrationStep", "TrackingStep"})
            if (s.contains(step))
                std::printf("%s: %.3f ms, %.1f times cheaper than %s (%.3f ms)\n", step,
                            s.at(step) * 1e3, s.at(baseline) / s.at(step), baseline,
                            s.at(baseline) * 1e3);
    }
    if (s.contains("TrackingStep"))
        std::printf("30 tracked frames a second: %.1f %% of one core\n",
                    s.at("TrackingStep") * 30 * 100);
    std::printf("longest main-thread stall: %.1f ms\n", stall * 1e3);
    std::printf("%zu pictures of %s at %d x %d\n", frames.size(), video.c_str(), benchSize.width,
                benchSize.height);
    return 0;
}
