#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>

namespace platform {

// Scene identifiers of a storyboard mapped to the factories of their controllers. Each
// screen registers its own scenes; instantiating an unknown identifier yields nothing.
class Storyboard {
  public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    static Storyboard& named(const QString& name);
    void registerScene(const QString& identifier, Factory factory);
    std::unique_ptr<QObject> instantiateController(const QString& identifier) const;
    // The controller when it is of class T, else nothing.
    template <typename T>
    std::unique_ptr<T> instantiate(const QString& identifier) const {
        auto controller = instantiateController(identifier);
        if (auto* typed = qobject_cast<T*>(controller.get())) {
            controller.release();
            return std::unique_ptr<T>(typed);
        }
        return nullptr;
    }

  private:
    std::map<QString, Factory> scenes_;
};

}  // namespace platform
