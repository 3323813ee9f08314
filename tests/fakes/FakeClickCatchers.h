#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "platform/windows/ClickCatchers.h"

namespace fakes {

// What one catcher was asked, kept after the catcher has gone.
struct ClickCatcherRecord {
    QPointer<QWidget> owner;
    QRect geometry;
    bool catching = false;
    std::optional<QPointF> opening;
    bool alive = true;
    platform::ClickCatcher::ButtonHandler buttonPressed;
    platform::ClickCatcher::ButtonHandler buttonReleased;
};

class FakeClickCatcher final : public platform::ClickCatcher {
  public:
    explicit FakeClickCatcher(std::shared_ptr<ClickCatcherRecord> record)
        : record_(std::move(record)) {}
    ~FakeClickCatcher() override { record_->alive = false; }
    void setGeometry(const QRect& area) override { record_->geometry = area; }
    void setCatching(bool catching) override { record_->catching = catching; }
    bool catching() const override { return record_->catching; }
    void setOpening(std::optional<QPointF> point) override { record_->opening = point; }
    void onButtonPress(ButtonHandler handler) override {
        record_->buttonPressed = std::move(handler);
    }
    void onButtonRelease(ButtonHandler handler) override {
        record_->buttonReleased = std::move(handler);
    }

  private:
    std::shared_ptr<ClickCatcherRecord> record_;
};

// Records every catcher made, in order.
class FakeClickCatchers final : public platform::ClickCatchers {
  public:
    std::vector<std::shared_ptr<ClickCatcherRecord>> made;

    std::unique_ptr<platform::ClickCatcher> make(QWidget* owner) override {
        made.push_back(std::make_shared<ClickCatcherRecord>());
        made.back()->owner = owner;
        return std::make_unique<FakeClickCatcher>(made.back());
    }
    // The record of the newest catcher `owner` made.
    std::shared_ptr<ClickCatcherRecord> of(const QWidget* owner) const {
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            if ((*it)->owner.data() == owner) return *it;
        return nullptr;
    }
};

}  // namespace fakes
