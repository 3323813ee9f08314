#include "platform/camera/CameraReader.h"

#include <chrono>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// A camera that gives no picture is asked again after this long rather than in a busy loop.
constexpr std::chrono::milliseconds emptyReadBackOff(33);

}  // namespace

// Shared by the taker and the reader thread; whichever lets go last frees it.
struct CameraReader::Slot {
    std::mutex mutex;  // guards what follows
    State state = State::Opening;
    bool closing = false;
    cv::Mat picture;
    bool fresh = false;
};

CameraReader::CameraReader(std::unique_ptr<FrameSource> source, cv::Size size)
    : slot_(std::make_shared<Slot>()), live_(source && source->isLive()) {
    if (live_) {
        std::thread(&CameraReader::readLive, slot_, std::move(source), size).detach();
        return;
    }
    if (source && source->open(size)) recorded_ = std::move(source);
    slot_->state = recorded_ ? State::Open : State::Closed;
}

CameraReader::~CameraReader() {
    close();
}

CameraReader::State CameraReader::state() const {
    std::lock_guard lock(slot_->mutex);
    if (recorded_ && !recorded_->isOpened()) return State::Closed;
    return slot_->state;
}

bool CameraReader::takeNext(cv::Mat& frame) {
    if (!live_) {
        takeNewest(frame);
        return true;
    }
    std::lock_guard lock(slot_->mutex);
    if (!slot_->fresh) return false;
    slot_->fresh = false;
    // The taker's own copy: it may draw on it while the reader fills the next one.
    slot_->picture.copyTo(frame);
    return true;
}

void CameraReader::takeNewest(cv::Mat& frame) {
    if (!live_) {
        if (recorded_)
            recorded_->read(frame);
        else
            frame.release();
        return;
    }
    std::lock_guard lock(slot_->mutex);
    slot_->fresh = false;
    slot_->picture.copyTo(frame);
}

void CameraReader::close() {
    if (recorded_) recorded_->release();
    std::lock_guard lock(slot_->mutex);
    slot_->closing = true;
    slot_->state = State::Closed;
    slot_->picture.release();
    slot_->fresh = false;
}

// The reader thread: owns the device, so a read that never returns holds up nothing but
// itself; it lets go of the device once it sees the taker gone.
void CameraReader::readLive(const std::shared_ptr<Slot>& slot, std::unique_ptr<FrameSource> source,
                            cv::Size size) {
    const bool opened = source->open(size);
    {
        std::lock_guard lock(slot->mutex);
        if (slot->closing) return;
        slot->state = opened ? State::Open : State::Closed;
        if (!opened) return;
    }
    for (;;) {
        // A new buffer each time: the slot's picture may still be copied by the taker.
        cv::Mat picture;
        source->read(picture);
        const bool empty = picture.empty();
        {
            std::lock_guard lock(slot->mutex);
            if (slot->closing) return;
            if (!source->isOpened()) {
                slot->state = State::Closed;
                return;
            }
            slot->picture = std::move(picture);
            slot->fresh = true;
        }
        if (empty) std::this_thread::sleep_for(emptyReadBackOff);
    }
}

}  // namespace platform
