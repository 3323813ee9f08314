#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "platform/Platform.h"
#include "platform/input/EventPoster.h"
#include "platform/windows/SolidWindows.h"

namespace fakes {

// What one solid window was asked, kept after the window has gone.
struct SolidWindowRecord {
    QPointer<QWidget> owner;
    QColor color;
    QRectF geometry;
    // None while the whole area shows.
    std::optional<QRegion> shape;
    bool shown = false;
    bool alive = true;
    // The shape around the pointer while it follows the pointer.
    std::optional<QRegion> following;

    // Whether it shows the screen point `at`, top-left origin, while its owner is shown.
    bool covers(QPointF at) const {
        if (!shown || !alive || !geometry.contains(at)) return false;
        return !shape || shape->contains((at - geometry.topLeft()).toPoint());
    }
    // Takes the shape it follows for the fake pointer, as the desktop does when it moves.
    void followFakePointer() {
        const auto pointer = platform::eventPoster().pointerLocation();
        if (following && alive && pointer)
            shape = following->translated((*pointer - geometry.topLeft()).toPoint());
    }
};

class FakeSolidWindow final : public platform::SolidWindow {
  public:
    explicit FakeSolidWindow(std::shared_ptr<SolidWindowRecord> record)
        : record_(std::move(record)) {}
    ~FakeSolidWindow() override { record_->alive = false; }
    void setColor(const QColor& color) override { record_->color = color; }
    void setGeometry(const QRectF& area) override { record_->geometry = area; }
    void setShape(const QRegion& shape) override {
        record_->following.reset();
        record_->shape = shape;
    }
    // The tests' screens have a point a pixel.
    void setShapeInPixels(const QRegion& shape) override { setShape(shape); }
    void followPointer(const QRegion& aroundPointer) override {
        record_->following = aroundPointer;
        record_->followFakePointer();
    }
    void stopFollowing() override { record_->following.reset(); }
    void setShown(bool shown) override { record_->shown = shown; }

  private:
    std::shared_ptr<SolidWindowRecord> record_;
};

// Records every solid window made, in order.
class FakeSolidWindows final : public platform::SolidWindows {
  public:
    std::vector<std::shared_ptr<SolidWindowRecord>> made;

    std::unique_ptr<platform::SolidWindow> make(QWidget* owner) override {
        made.push_back(std::make_shared<SolidWindowRecord>());
        made.back()->owner = owner;
        return std::make_unique<FakeSolidWindow>(made.back());
    }
    // The fake pointer moved: every window that follows it takes its shape there.
    void pointerMoved() const {
        for (const auto& record : made) record->followFakePointer();
    }
    // The records of the live windows that `owner` made, in the order made.
    std::vector<std::shared_ptr<SolidWindowRecord>> of(const QWidget* owner) const {
        std::vector<std::shared_ptr<SolidWindowRecord>> found;
        for (const auto& record : made)
            if (record->alive && record->owner.data() == owner) found.push_back(record);
        return found;
    }
};

}  // namespace fakes
