/*
 * Forwards static vibration calls to one process-wide vibrator that can be swapped at run time. A
 * function-local static owns that vibrator and starts with the logging one, so the front works
 * before SetVibrator is called. DoBuzz adds the player's preference check on top of the same
 * front.
 */
#include "framework/core/device/CustomVibration.h"

#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/device/DeviceInfo.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {
std::unique_ptr<IVibrator>& Slot() {
    static std::unique_ptr<IVibrator> v = std::make_unique<LoggingVibrator>();
    return v;
}
}  // namespace

void LoggingVibrator::Vibrate() { Log::i("[CustomVibration] vibrate"); }
void LoggingVibrator::Vibrate(int64_t milliseconds) { Log::i("[CustomVibration] vibrate {0} ms", milliseconds); }
void LoggingVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    std::string text;
    // The comma goes in front of each entry but the first: {0, 40} gives "0,40", and an empty
    // pattern gives "".
    for (int64_t ms : pattern) text += (text.empty() ? "" : ",") + std::to_string(ms);
    Log::i("[CustomVibration] vibrate pattern [{0}] repeat {1}", text, repeat);
}
void LoggingVibrator::Cancel() { Log::i("[CustomVibration] cancel"); }

bool CustomVibration::HasVibrator() { return vibrator().HasVibrator(); }
void CustomVibration::Vibrate() { vibrator().Vibrate(); }
void CustomVibration::Vibrate(int64_t milliseconds) { vibrator().Vibrate(milliseconds); }
void CustomVibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) { vibrator().Vibrate(pattern, repeat); }
void CustomVibration::Cancel() { vibrator().Cancel(); }

void CustomVibration::SetVibrator(std::unique_ptr<IVibrator> v) {
    // The slot is never left null, which vibrator() relies on when it dereferences it. Assigning
    // destroys the previous vibrator, so references obtained earlier from vibrator() become
    // invalid.
    Slot() = v ? std::move(v) : std::make_unique<LoggingVibrator>();
}

IVibrator& CustomVibration::vibrator() { return *Slot(); }

void CustomExtensions::DoBuzz(int64_t milliseconds) {
    if (engine::PlayerPrefs::GetInt(EngineDefine::BUZZ_STATE, 1) > 0 && CustomVibration::HasVibrator())
        CustomVibration::Vibrate(milliseconds);
}

}  // namespace vantor
