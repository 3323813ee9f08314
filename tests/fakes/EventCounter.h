#pragma once

#include <QEvent>
#include <QObject>

namespace fakes {

// Counts the events of one type that reach an object: its paints or exposures, say.
class EventCounter final : public QObject {
  public:
    EventCounter(QObject* watched, QEvent::Type type) : type_(type) {
        watched->installEventFilter(this);
    }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == type_;
        return false;
    }

  private:
    QEvent::Type type_;
};

}  // namespace fakes
