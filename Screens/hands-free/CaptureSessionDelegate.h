#pragma once

// Told on the main thread when a capture session starts or stops running.
class CaptureSessionDelegate {
  public:
    virtual ~CaptureSessionDelegate() = default;
    virtual void sessionRunningChanged(bool running) = 0;
};
