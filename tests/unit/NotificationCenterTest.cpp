#include <gtest/gtest.h>

#include <optional>

#include "platform/notifications/NotificationCenter.h"

namespace {

TEST(NotificationCenterTest, ObserversEndWithTheirTokenEvenDuringDelivery) {
    platform::NotificationCenter center;
    std::vector<std::string> seen;
    std::optional<platform::ObserverToken> second;
    auto first = center.addObserver("KeyboardOnOff", [&](const platform::Notification& n) {
        seen.push_back("first:" + n.userInfo.value("btnName").toString().toStdString());
        second.reset();  // removed before its turn in this very delivery
    });
    second = center.addObserver("KeyboardOnOff", [&](auto&) { seen.push_back("second"); });
    {
        auto scoped = center.addObserver("KeyboardOnOff", [&](auto&) { seen.push_back("scoped"); });
    }
    center.post("KeyboardOnOff", nullptr, {{"btnName", "xy"}});
    center.post("VoiceOnOff");
    EXPECT_EQ(seen, (std::vector<std::string>{"first:xy"}));
    EXPECT_EQ(center.observerCount("KeyboardOnOff"), 1u);
}

TEST(NotificationCenterTest, ObjectFilterLetsOnlyThatSendersPostsThrough) {
    platform::NotificationCenter center;
    int sender = 0, other = 0, count = 0;
    auto token = center.addObserver(
        "resetCam", [&](auto&) { ++count; }, &sender);
    center.post("resetCam", &other);
    center.post("resetCam");
    center.post("resetCam", &sender);
    EXPECT_EQ(count, 1);
}

}  // namespace
