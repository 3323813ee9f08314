#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

namespace platform {

// Scene identifiers of a storyboard mapped to the factories of their controllers. A window
// controller belongs to its window and goes when the window closes.
class Storyboard {
  public:
    using Factory = std::function<QObject*()>;

    static Storyboard& named(const QString& name);
    void registerScene(const QString& identifier, Factory factory);
    bool hasScene(const QString& identifier) const { return scenes_.contains(identifier); }
    // Nothing for an unknown identifier.
    QObject* instantiateController(const QString& identifier) const;
    // The controller when it is of class T; one of another class is discarded.
    template <typename T>
    T* instantiate(const QString& identifier) const {
        QObject* controller = instantiateController(identifier);
        if (auto* typed = qobject_cast<T*>(controller)) return typed;
        if (controller) controller->deleteLater();
        return nullptr;
    }

  private:
    std::map<QString, Factory> scenes_;
};

}  // namespace platform
