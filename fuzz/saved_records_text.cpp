// Fuzz target: the saved player document from its decrypted text (JSON into the game's records
// and their repair after loading), where the encrypted form keeps the fuzzer from reaching it.
// Any text must end in loaded data or in defaults, never in a crash or undefined behaviour (a
// number too large for its field included).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/PlatformLog.h"
#include "engine/fs/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/serialization/DataClass.h"
#include "framework/core/text/Log.h"
#include "game/data/GameData.h"

namespace {

using Owner = vantor::DataClassHandler<gin::GameData>;

void SetUpOnce() {
    static bool done = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        vantor::Log::SetLogLevel(vantor::LogLevel::None);
        const std::string scratch = engine::Paths::TemporaryPath() + "/fuzz-records-" + std::to_string(::getpid());
        engine::Paths::SetPersistentDataPath(scratch);
        engine::PlayerPrefs::SetFolder(scratch);
        Owner::ENCRY = false;
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    Owner::LoadFromDataString(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!Owner::data()) __builtin_trap();
    gin::GameData::SetCurrent(Owner::data());
    // Whatever was loaded can be written again, and what is written loads.
    const auto again = Owner::GetDataString();
    if (!again) __builtin_trap();
    Owner::LoadFromDataString(*again);
    if (!Owner::data()) __builtin_trap();
    gin::GameData::SetCurrent(nullptr);
    return 0;
}
