#pragma once

#include <opencv2/core/mat.hpp>

#include <functional>
#include <map>
#include <mutex>
#include <string>

// Runs the tracker's requests on every camera picture, on the camera's reader thread. The
// request table, `shouldTrack` and the fail handler are set on the main thread and read for every
// picture, so one lock guards them; a picture is processed while holding it, so a request or fail
// handler taken out of the table never runs afterwards.
class VNRequestCaptureDelegate {
  public:
    using Request = std::function<void(const cv::Mat& picture)>;
    using FailHandler = std::function<void()>;

    void setRequest(const std::string& key, Request request);
    void removeRequest(const std::string& key);
    bool hasRequest(const std::string& key) const;
    void setShouldTrack(bool on);
    bool shouldTrack() const;
    void setFailHandler(FailHandler handler);
    // Drops every request and the fail handler, as a tracker does when it goes.
    void clear();

    // Without a fail handler nothing happens; tracking off or an empty picture calls it;
    // otherwise every request runs on the picture.
    void captureOutput(const cv::Mat& picture);

  private:
    mutable std::mutex mutex_;
    std::map<std::string, Request> requests_;
    bool shouldTrack_ = true;
    FailHandler failHandler_;
};

// The one delegate every tracker window shares.
VNRequestCaptureDelegate& sharedRequestCaptureDelegate();

extern const std::string faceRequestKey;
extern const std::string resnetClassificationRequestKey;
