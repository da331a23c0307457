#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/device/DeviceInfo.h"
#include "framework/core/TempDir.h"

using engine::PlayerPrefs;
using vantor::AndroidDeviceID;
using vantor::DeviceInfo;
using vantor::DeviceInfoHelper;

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetFolder(dir.path()); }
    void TearDown() override { PlayerPrefs::SetFolder(""); }
    vantor::test::TempDir dir;
};

TEST_F(DeviceInfoTest, TheDeviceIdIsARandomInstallationIdKeptInThePreferences) {
    const std::string id = DeviceInfoHelper::GetUUID();
    EXPECT_EQ(id.size(), 36u) << "a GUID";
    EXPECT_EQ(DeviceInfoHelper::GetUUID(), id);
    EXPECT_EQ(DeviceInfo::GetDeviceID(), "android_" + id) << "no platform id: the fallback first part";
    EXPECT_EQ(AndroidDeviceID::GetOpenUdid(), id);

    PlayerPrefs::ReloadFromDisk();  // as after a restart, even one without a clean quit
    EXPECT_EQ(DeviceInfoHelper::GetUUID(), id);

    PlayerPrefs::DeleteKey(DeviceInfoHelper::kInstallIdKey);  // a new installation
    EXPECT_NE(DeviceInfoHelper::GetUUID(), id);
}

TEST_F(DeviceInfoTest, NoAdvertisingIdAndNoRendererVersion) {
    EXPECT_EQ(DeviceInfoHelper::GetIDFA(), "");
    EXPECT_FALSE(DeviceInfoHelper::HasIDFA());
    EXPECT_EQ(DeviceInfo::GetOpenGL(), "0");
    EXPECT_FALSE(DeviceInfoHelper::GetDeviceModel().empty());
}
