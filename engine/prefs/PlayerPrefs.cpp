#include "engine/prefs/PlayerPrefs.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <variant>

#include "engine/base/PlatformLog.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "engine/time/WallClock.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;

// On disk: {"version":1,"prefs":{"<key>":{"int":5}|{"float":0.5}|{"string":"text"}}}.
// Non-finite floats have no JSON number form and are written as the texts "nan", "inf", "-inf".
constexpr int kVersion = 1;

struct Store {
    std::mutex mutex;
    bool loaded = false;
    bool dirty = false;
    std::string folder;  // empty: the persistent data folder
    std::map<std::string, Value> values;
};

Store& S() {
    static Store s;
    return s;
}

std::string FileIn(const Store& s) {
    const std::string folder = s.folder.empty() ? Paths::PersistentDataPath() : s.folder;
    return fs::Join(folder, PlayerPrefs::kFileName);
}

json FloatToJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

bool FloatFromJson(const json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return true;
    }
    if (j.is_string()) {
        const auto& t = j.get_ref<const std::string&>();
        if (t == "nan") { out = std::nanf(""); return true; }
        if (t == "inf") { out = INFINITY; return true; }
        if (t == "-inf") { out = -INFINITY; return true; }
    }
    return false;
}

// Parses the file's text; false when it is not a preferences document.
bool Decode(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) { why = "not valid JSON"; return false; }
    if (!doc.is_object() || !doc.contains("prefs") || !doc["prefs"].is_object()) {
        why = "no \"prefs\" object";
        return false;
    }
    const json& prefs = doc["prefs"];
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        const std::string& key = it.key();
        const json& entry = it.value();
        if (!entry.is_object() || entry.size() != 1) { why = "bad entry for key \"" + key + "\""; return false; }
        const auto first = entry.begin();
        const std::string& type = first.key();
        const json& v = first.value();
        if (type == "int" && v.is_number_integer()) {
            const auto i = v.get<int64_t>();
            if (i < INT32_MIN || i > INT32_MAX) { why = "int out of range for key \"" + key + "\""; return false; }
            out[key] = static_cast<int>(i);
        } else if (type == "float") {
            float f = 0;
            if (!FloatFromJson(v, f)) { why = "bad float for key \"" + key + "\""; return false; }
            out[key] = f;
        } else if (type == "string" && v.is_string()) {
            out[key] = v.get<std::string>();
        } else {
            why = "bad entry for key \"" + key + "\"";
            return false;
        }
    }
    return true;
}

std::string Encode(const std::map<std::string, Value>& values) {
    json prefs = json::object();
    for (const auto& [key, v] : values) {
        if (const int* i = std::get_if<int>(&v)) prefs[key] = {{"int", *i}};
        else if (const float* f = std::get_if<float>(&v)) prefs[key] = {{"float", FloatToJson(*f)}};
        else prefs[key] = {{"string", std::get<std::string>(v)}};
    }
    const json doc = {{"version", kVersion}, {"prefs", std::move(prefs)}};
    // Invalid UTF-8 in a key or value cannot be stored as JSON text; it is replaced by U+FFFD
    // rather than losing the whole file.
    return doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

// Moves a damaged file out of the way so that the next save does not destroy the evidence.
void MoveAside(const std::string& path) {
    const std::string stamp = WallClock::Now().ToString("yyyyMMdd'-'HHmmss'-'fff");
    std::string target = path + ".damaged-" + stamp;
    for (int n = 2; fs::Exists(target) && n < 100; ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (fs::Rename(path, target)) PlatformLog::Warning("PlayerPrefs: damaged file moved to \"" + target + "\"");
}

// Removes temporary files that an interrupted save left next to the preferences file.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = path.substr(0, path.find_last_of('/'));
    const std::string prefix = fs::Join(folder, std::string(".") + PlayerPrefs::kFileName + ".tmp-");
    for (const auto& f : fs::ListFiles(folder, false)) {
        if (f.rfind(prefix, 0) == 0) fs::Remove(f);
    }
}

void LoadLocked(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    const std::string path = FileIn(s);
    RemoveStaleTemps(path);
    if (!fs::Exists(path)) return;
    std::string text;
    if (!fs::ReadText(path, text)) return;  // already logged; start empty
    std::map<std::string, Value> values;
    std::string why;
    if (!Decode(text, values, why)) {
        PlatformLog::Error("PlayerPrefs: cannot read \"" + path + "\" (" + why + "); starting with empty preferences");
        MoveAside(path);
        return;
    }
    s.values = std::move(values);
}

Store& Loaded(std::unique_lock<std::mutex>& lock) {
    Store& s = S();
    lock = std::unique_lock<std::mutex>(s.mutex);
    if (!s.loaded) LoadLocked(s);
    return s;
}

template <typename T>
T Get(const std::string& key, const T& def) {
    std::unique_lock<std::mutex> lock;
    Store& s = Loaded(lock);
    const auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : def;
}

template <typename T>
void Set(const std::string& key, T value) {
    std::unique_lock<std::mutex> lock;
    Store& s = Loaded(lock);
    s.values[key] = std::move(value);
    s.dirty = true;
}

bool SaveLocked(Store& s) {
    if (!fs::WriteAtomic(FileIn(s), Encode(s.values))) {
        PlatformLog::Error("PlayerPrefs: save failed; the values stay in memory");
        return false;
    }
    s.dirty = false;
    return true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int def) { return Get<int>(key, def); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Set<int>(key, value); }
float PlayerPrefs::GetFloat(const std::string& key, float def) { return Get<float>(key, def); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Set<float>(key, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) { return Get<std::string>(key, def); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Set<std::string>(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    return Loaded(lock).values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::unique_lock<std::mutex> lock;
    Store& s = Loaded(lock);
    if (s.values.erase(key)) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    Store& s = Loaded(lock);
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    std::unique_lock<std::mutex> lock;
    return SaveLocked(Loaded(lock));
}

bool PlayerPrefs::Flush() {
    std::unique_lock<std::mutex> lock;
    Store& s = Loaded(lock);
    return s.dirty ? SaveLocked(s) : true;
}

void PlayerPrefs::SetFolder(const std::string& folder) {
    Store& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = folder;
    LoadLocked(s);
}

void PlayerPrefs::ReloadFromDisk() {
    Store& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    LoadLocked(s);
}

std::string PlayerPrefs::FilePath() {
    Store& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    return FileIn(s);
}

}  // namespace engine
