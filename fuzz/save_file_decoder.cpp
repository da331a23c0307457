// Fuzz target: the saved-data decoder (Base64, AES-128-CBC with PKCS7, JSON, conversion into the
// data class). Any file content must end in loaded data or in defaults, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/serialization/DataClass.h"

namespace save_fuzz {

vantor::DataDirtyRecorder g_recorder;

struct Item {
    int id = 0;
    int count = 0;
};
void from_json(const nlohmann::json& j, Item& i) {
    i.id = j.value("a", i.id);
    i.count = j.value("b", i.count);
}
void to_json(nlohmann::json& j, const Item& i) { j = {{"a", i.id}, {"b", i.count}}; }

// A small player-data-like record: numbers, texts, a list of records, a nested object.
struct Doc : vantor::IDataClass {
    static constexpr std::string_view kFullName = "Game.Main.GameData";
    Doc() : IDataClass(&g_recorder) {}
    int level = 1;
    double exp = 0;
    std::string name = "player";
    std::vector<Item> items;
    std::vector<std::string> tags;
    bool sound = true;
};
void from_json(const nlohmann::json& j, Doc& d) {
    d.level = j.value("level", d.level);
    d.exp = j.value("exp", d.exp);
    d.name = j.value("name", d.name);
    d.items = j.value("items", d.items);
    d.tags = j.value("tags", d.tags);
    d.sound = j.value("sound", d.sound);
}
void to_json(nlohmann::json& j, const Doc& d) {
    j = {{"level", d.level}, {"exp", d.exp}, {"name", d.name}, {"items", d.items}, {"tags", d.tags}, {"sound", d.sound}};
}

using Handler = vantor::DataClassHandler<Doc>;

}  // namespace save_fuzz

namespace {
using save_fuzz::Handler;

void SetUpOnce() {
    static bool done = [] {
        engine::PlatformLog::SetEchoToStderr(false);
        vantor::Log::SetLogLevel(vantor::LogLevel::None);
        vantor::AppConfig c;
        c.set_savePhrases("pbmtulqrvah", "hgfoytnmlrp");
        vantor::AppConfig::SetInstance(c);
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpOnce();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Handler::LoadFromDataString(text);
    if (!Handler::data()) __builtin_trap();
    // Whatever was loaded must encode and decode to the same document.
    const auto again = Handler::GetDataString();
    if (!again) __builtin_trap();
    const auto j = vantor::SerializeHelper::DecodeJsonContent(*again, true);
    if (!j || *j != nlohmann::json(*Handler::data())) __builtin_trap();
    return 0;
}
