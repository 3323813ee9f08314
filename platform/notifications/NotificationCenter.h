#pragma once

#include <QVariantMap>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    const void* object = nullptr;
    QVariantMap userInfo;
};

// Removes its observer when it goes, so an observer never outlives the object holding it.
class ObserverToken {
  public:
    ObserverToken() = default;
    explicit ObserverToken(std::shared_ptr<bool> registered) : registered_(std::move(registered)) {}
    ObserverToken(ObserverToken&&) noexcept = default;
    ObserverToken& operator=(ObserverToken&& other) noexcept {
        if (this != &other) {
            remove();
            registered_ = std::move(other.registered_);
        }
        return *this;
    }
    ~ObserverToken() { remove(); }
    void remove() {
        if (registered_) *registered_ = false;
        registered_.reset();
    }

  private:
    std::shared_ptr<bool> registered_;
};

// The program's default notification centre: literal names, synchronous delivery in the
// order observers were added.
class NotificationCenter {
  public:
    using Handler = std::function<void(const Notification&)>;

    // `object` set: only notifications posted with that object reach the handler.
    [[nodiscard]] ObserverToken addObserver(std::string name, Handler handler,
                                            const void* object = nullptr);
    void post(const std::string& name, const void* object = nullptr, QVariantMap userInfo = {});
    std::size_t observerCount(const std::string& name) const;

  private:
    struct Observer {
        std::string name;
        const void* object;
        Handler handler;
        std::shared_ptr<bool> registered;
    };
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace platform
