#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Screens/hands-free/OpencvWrapper.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/SyntheticFaces.h"

namespace {

using namespace std::chrono_literals;

struct PhaseDelegate : OpenCVProtocol {
    void transferValueToSwift(std::int32_t, std::int32_t) override { ++reports; }
    int reports = 0;
};

// A camera whose every read waits for the next frame boundary, as a real one does, with the
// loop on the real event loop and a heartbeat on the main thread: a read or an open on the
// main thread shows as a gap of a frame or more.
TEST(CameraLoopStall, TheMainThreadKeepsBeatingWhileTheLoopCalibratesCountsDownAndTracks) {
    fakes::FakePlatform fake;
    platform::QtScheduler scheduler;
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

    QElapsedTimer clock;
    clock.start();
    qint64 lastBeat = 0;
    qint64 longestGap = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastBeat && now - lastBeat > 10'000'000)
            std::fprintf(stderr, "gap %lld at %lld cal %d reports %d\n",
                         (long long)(now - lastBeat) / 1000000, (long long)now / 1000000,
                         wrapper.isCalibrating(), delegate.reports);
        if (lastBeat) longestGap = std::max(longestGap, now - lastBeat);
        lastBeat = now;
    });
    heartbeat.start(2);
    bool counted = false;
    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        counted = counted || !platform::windowsTitled(OpencvWrapper::cameraWindowName).empty();
    });
    watch.start(50);
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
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
    EXPECT_LE(longestGap, 20'000'000) << "longest heartbeat gap, ns";
}

}  // namespace
