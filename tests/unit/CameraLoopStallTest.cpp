#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <optional>

#include "Screens/hands-free/OpencvWrapper.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"
#include "tests/unit/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;

// Times the calling thread was switched out against its will.
long preemptions() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// The real timers, counting the runs of a task on the main thread that took longer than `limit`
// while the thread was not preempted: a preempted run on a busy machine says nothing about the
// loop. A run can still be slowed by what the thread cannot see, such as a virtual machine's
// host taking its processor away, but work that belongs on another thread stalls every frame.
class TimedScheduler final : public platform::Scheduler {
  public:
    platform::TimerHandle schedule(platform::Duration delay, Task task) override {
        return clock_.schedule(delay, timed(std::move(task)));
    }
    platform::TimerHandle repeat(platform::Duration interval, Task task) override {
        return clock_.repeat(interval, timed(std::move(task)));
    }
    void post(platform::Duration delay, Task task) override {
        clock_.post(delay, timed(std::move(task)));
    }
    platform::TimePoint now() const override { return clock_.now(); }

    static constexpr platform::Duration limit = std::chrono::milliseconds(20);
    int longRuns = 0;

  private:
    Task timed(Task task) {
        return [this, task = std::move(task)] {
            const long preempted = preemptions();
            const auto began = clock_.now();
            task();
            if (preemptions() == preempted && clock_.now() - began > limit) ++longRuns;
        };
    }
    platform::QtScheduler clock_;
};

struct PhaseDelegate : OpenCVProtocol {
    void transferValueToSwift(std::int32_t, std::int32_t) override { ++reports; }
    int reports = 0;
};

// A camera whose every read waits for the next frame boundary, as a real one does, with the
// loop on the real event loop beside a heartbeat: a read or an open on the main thread shows as
// a step that runs for up to a frame or more.
TEST(CameraLoopStall, TheMainThreadNeverStallsWhileTheLoopCalibratesCountsDownAndTracks) {
    fakes::FakePlatform fake;
    TimedScheduler scheduler;
    auto services = platform::installed();
    services.scheduler = &scheduler;
    platform::install(services);
    fakes::FakeCamera camera;
    camera->framePeriod = 33333us;
    const cv::Mat face = fakes::pictureWithFace({180, 120});
    camera->nextPicture = [face] { return face; };

    PhaseDelegate delegate;
    OpencvWrapper wrapper;
    wrapper.delegate = &delegate;
    wrapper.doCalibrationRequired = true;
    wrapper.timeout = 1;
    std::optional<CaptureEnd> ended;

    int beats = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++beats; });
    heartbeat.start(2);
    bool counted = false;
    QEventLoop loop;
    QTimer watch;
    // Runs until the loop has counted down and tracked a while; a busy machine only takes longer.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        counted = counted || !platform::windowsTitled(OpencvWrapper::cameraWindowName).empty();
        if (counted && delegate.reports > 10 && beats > 100) loop.quit();
    });
    watch.start(50);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    wrapper.videoCapture([&](CaptureEnd end) {
        ended = end;
        loop.quit();
    });
    loop.exec();
    wrapper.cancel();
    services.scheduler = &fake.scheduler;
    platform::install(services);

    EXPECT_FALSE(ended);
    EXPECT_TRUE(counted) << "the countdown ran";
    EXPECT_GT(delegate.reports, 10) << "the face was tracked";
    EXPECT_GT(beats, 100);
    EXPECT_LE(scheduler.longRuns, 2)
        << "a frame or more of work on the main thread, again and again";
}

// A camera whose read never returns: the loop keeps stepping on the main thread and ends once
// no picture came for its time limit, leaving the read to end on the reader thread.
TEST(CameraLoopStall, AStalledCameraEndsTheRunAfterTheTimeLimitWithoutHoldingTheMainThread) {
    fakes::FakePlatform fake;
    fakes::FakeCamera camera;
    camera->framePeriod = 33333us;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    camera->nextPicture = [released] {
        released.wait();
        return cv::Mat();
    };
    OpencvWrapper wrapper;
    std::optional<CaptureEnd> ended;
    wrapper.videoCapture([&](CaptureEnd end) { ended = end; });
    // The cascade loads on a thread of its own, in real time.
    QElapsedTimer real;
    real.start();
    double seconds = 0;
    while (!ended && real.elapsed() < 20000) {
        fake.scheduler.advanceSeconds(0.05);
        seconds += 0.05;
        QThread::yieldCurrentThread();
    }
    EXPECT_EQ(ended, CaptureEnd::NoFrames);
    EXPECT_GT(seconds, 5.0);
    release.set_value();
    EXPECT_TRUE(processEventsUntil([&] { return camera->live == 0; }))
        << "the reader lets go of the camera once its read returns";
}

}  // namespace
