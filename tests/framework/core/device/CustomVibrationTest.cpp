/*
 * Checks that a buzz reaches the vibrator when the saved switch is on and the device has one, and
 * that the desktop vibrator writes its calls to the log. A recording vibrator replaces the desktop
 * one in the first test, and the fixture removes it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/device/CustomVibration.h"
#include "framework/core/device/DeviceInfo.h"
#include "support/LogCapture.h"
#include "framework/core/TempDir.h"

using engine::PlayerPrefs;
using vantor::CustomVibration;
namespace CustomExtensions = vantor::CustomExtensions;

namespace {
// Stores durations as they are and other calls as negative markers, so one list keeps the order.
// The list belongs to the test, because the vibrator itself is handed over.
struct Recorder : vantor::IVibrator {
    bool has = true;
    std::vector<int64_t>* calls;
    explicit Recorder(std::vector<int64_t>* c) : calls(c) {}
    bool HasVibrator() override { return has; }
    void Vibrate() override { calls->push_back(-1); }
    void Vibrate(int64_t ms) override { calls->push_back(ms); }
    void Vibrate(const std::vector<int64_t>&, int) override { calls->push_back(-2); }
    void Cancel() override { calls->push_back(-3); }
};
}  // namespace

class CustomVibrationTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetFolder(dir.path()); }
    void TearDown() override {
        CustomVibration::SetVibrator(nullptr);
        PlayerPrefs::SetFolder("");
    }
    vantor::test::TempDir dir;
};

TEST_F(CustomVibrationTest, DoBuzzFollowsTheSwitchAndTheDevice) {
    std::vector<int64_t> calls;
    auto rec = std::make_unique<Recorder>(&calls);
    // Kept before the move so that the test can still switch has on and off. It stays valid while
    // the recorder is installed.
    Recorder* device = rec.get();
    CustomVibration::SetVibrator(std::move(rec));

    CustomExtensions::DoBuzz(40);  // no preference: on
    PlayerPrefs::SetInt(vantor::EngineDefine::BUZZ_STATE, 0);
    CustomExtensions::DoBuzz(41);
    // The switch is on again but the device reports no vibrator, so 42 is dropped. Using different
    // durations shows exactly which calls came through.
    PlayerPrefs::SetInt(vantor::EngineDefine::BUZZ_STATE, 1);
    device->has = false;
    CustomExtensions::DoBuzz(42);
    device->has = true;
    CustomExtensions::DoBuzz(43);
    EXPECT_EQ(calls, (std::vector<int64_t>{40, 43}));
}

TEST_F(CustomVibrationTest, TheDesktopVibratorLogsEveryCall) {
    testsupport::LogCapture log;
    // No recorder is installed here, so the calls go to the default desktop vibrator, which
    // reports that it can vibrate.
    EXPECT_TRUE(CustomVibration::HasVibrator());
    CustomVibration::Vibrate(25);
    CustomVibration::Vibrate({0, 100, 50, 100}, -1);
    CustomVibration::Cancel();
    EXPECT_EQ(log.countContaining("[CustomVibration] vibrate 25 ms"), 1u);
    EXPECT_EQ(log.countContaining("[CustomVibration] vibrate pattern [0,100,50,100] repeat -1"), 1u);
    EXPECT_EQ(log.countContaining("[CustomVibration] cancel"), 1u);
}
