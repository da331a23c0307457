#pragma once
// Vibration. CustomVibration is the static front the game calls; the device behind it is an
// IVibrator. The desktop build has no motor: its vibrator writes one information line per call
// ("[CustomVibration] vibrate 40 ms"), so that what a player would feel shows in the log.
#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual bool HasVibrator() = 0;
    virtual void Vibrate() = 0;
    virtual void Vibrate(int64_t milliseconds) = 0;
    // Alternating off and on durations in milliseconds; `repeat` is the index to repeat from,
    // -1 for no repetition.
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

// The desktop stand-in: reports a vibrator and logs every call.
class LoggingVibrator : public IVibrator {
public:
    bool HasVibrator() override { return true; }
    void Vibrate() override;
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;
};

class CustomVibration {
public:
    static bool HasVibrator();
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();

    // Replaces the device (a platform build, tests); null returns to the logging stand-in.
    static void SetVibrator(std::unique_ptr<IVibrator> vibrator);
    static IVibrator& vibrator();
};

namespace CustomExtensions {
// Vibrates for `milliseconds` when the player preference "BuzzState" (default 1) is above 0
// and the device has a vibrator.
void DoBuzz(int64_t milliseconds);
}  // namespace CustomExtensions

}  // namespace vantor
