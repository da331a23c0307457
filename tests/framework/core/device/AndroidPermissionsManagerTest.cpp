/*
 * Checks permission requests on desktop, where the requested permissions are granted before the
 * call returns, and checks how a callback object passes every outcome to its own function. The
 * first test goes through the request helper, and the second calls the callback object directly.
 */
#include <gtest/gtest.h>

#include "framework/core/device/AndroidPermissionsManager.h"
#include "framework/core/device/DeviceInfo.h"

using vantor::AndroidPermissionCallback;
using vantor::AndroidPermissionDefine;
using vantor::AndroidPermissionsManager;
namespace CustomExtensions = vantor::CustomExtensions;

TEST(AndroidPermissionsManagerTest, DesktopGrantsEveryPermissionAtOnceThroughTheCallback) {
    std::vector<std::string> granted, denied;
    CustomExtensions::RequestPermissions(
        {AndroidPermissionDefine::POST_NOTIFICATIONS, AndroidPermissionDefine::INTERNET},
        [&](std::string p) { granted.push_back(p); }, [&](std::string p) { denied.push_back(p); }, nullptr);
    // The results are compared straight after the call, with no frame step between, so the granted
    // callbacks have to run synchronously and in request order.
    EXPECT_EQ(granted, (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS", "android.permission.INTERNET"}));
    EXPECT_TRUE(denied.empty());
    EXPECT_TRUE(AndroidPermissionsManager::IsPermissionGranted(AndroidPermissionDefine::READ_PHONE_STATE));
    // A request without a callback object is harmless.
    AndroidPermissionsManager::RequestPermission(AndroidPermissionDefine::WAKE_LOCK, nullptr);
}

TEST(AndroidPermissionsManagerTest, EachResultReachesItsOwnCallbackAndMissingOnesAreSkipped) {
    std::vector<std::string> seen;
    // The denied handler is null, so reporting "b" must add nothing to seen and must not call an
    // empty function.
    AndroidPermissionCallback cb([&](std::string p) { seen.push_back("granted " + p); }, nullptr,
                                 [&](std::string p) { seen.push_back("never " + p); });
    cb.OnPermissionGranted("a");
    cb.OnPermissionDenied("b");
    cb.OnPermissionDeniedAndDontAskAgain("c");
    EXPECT_EQ(seen, (std::vector<std::string>{"granted a", "never c"}));
    EXPECT_STREQ(AndroidPermissionDefine::STORAGE_PERMISSION, "android.permission.ACCESS_NETWORK_STATE");
}
