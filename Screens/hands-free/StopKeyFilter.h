#pragma once

#include <QObject>

#include <functional>

// Watches every key press that reaches the program and takes "w" or "W" for itself: the key
// that stops the camera loop. Other keys go on to their windows.
class StopKeyFilter : public QObject {
    Q_OBJECT
  public:
    explicit StopKeyFilter(std::function<void()> onStopKey);
    ~StopKeyFilter() override;

    // A character whose value with bit 5 set is 119 ("w").
    static bool isStopKey(char16_t character) { return (character | 32) == 119; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onStopKey_;
};
