#include "engine/prefs/PlayerPrefs.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <variant>
#include <vector>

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
    bool saveBlocked = false;  // the file could not be read nor moved aside: never overwrite it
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
        // A finite number beyond float's range would be undefined behaviour to narrow.
        const double d = j.get<double>();
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
        out = static_cast<float>(d);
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

// A stand-in for bytes that are not UTF-8, chosen from the noncharacters so that no real text
// holds it: an entry whose key or text contains it had invalid bytes and is skipped.
constexpr std::string_view kBadBytes = "\xEF\xBF\xBF";  // U+FFFF

// Replaces every byte that does not belong to a well-formed UTF-8 sequence by kBadBytes, so that
// one bad entry does not make the whole document unreadable. True when something was replaced.
bool MarkInvalidUtf8(std::string& text) {
    std::string out;
    bool replaced = false;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        if (c < 0x80u) len = 1;
        else if (c >= 0xC2u && c <= 0xDFu) len = 2;
        else if (c >= 0xE0u && c <= 0xEFu) len = 3;
        else if (c >= 0xF0u && c <= 0xF4u) len = 4;
        bool ok = len > 0 && i + len <= text.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(text[i + k]) & 0xC0u) == 0x80u;
        if (ok && len >= 3) {
            const auto c1 = static_cast<unsigned char>(text[i + 1]);
            if (c == 0xE0u && c1 < 0xA0u) ok = false;          // overlong
            if (c == 0xEDu && c1 >= 0xA0u) ok = false;         // surrogate
            if (c == 0xF0u && c1 < 0x90u) ok = false;          // overlong
            if (c == 0xF4u && c1 >= 0x90u) ok = false;         // beyond U+10FFFF
        }
        if (!ok) {
            out += kBadBytes;
            replaced = true;
            ++i;
            continue;
        }
        out.append(text, i, len);
        i += len;
    }
    if (replaced) text = std::move(out);
    return replaced;
}

struct Decoded {
    std::map<std::string, Value> values;
    std::vector<std::string> skipped;  // "<key> (<reason>)" of each entry left out
    int64_t version = kVersion;
};

// Parses the file's text; false when it is not a preferences document at all. An entry that
// cannot be read is left out and named in `skipped`; the others are kept.
bool Decode(std::string text, Decoded& out, std::string& why) {
    MarkInvalidUtf8(text);
    const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) { why = "not valid JSON"; return false; }
    if (!doc.is_object() || !doc.contains("prefs") || !doc["prefs"].is_object()) {
        why = "no \"prefs\" object";
        return false;
    }
    if (const auto v = doc.find("version"); v != doc.end() && v->is_number_integer()) out.version = v->get<int64_t>();
    const json& prefs = doc["prefs"];
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        const std::string& key = it.key();
        const json& entry = it.value();
        auto skip = [&](const std::string& reason) { out.skipped.push_back("\"" + key + "\" (" + reason + ")"); };
        if (key.find(kBadBytes) != std::string::npos) { skip("key is not UTF-8"); continue; }
        if (!entry.is_object() || entry.size() != 1) { skip("bad entry"); continue; }
        const auto first = entry.begin();
        const std::string& type = first.key();
        const json& v = first.value();
        if (type == "int" && v.is_number_integer()) {
            if (v.is_number_unsigned() ? v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)
                                       : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)) {
                skip("int out of range");
                continue;
            }
            out.values[key] = static_cast<int>(v.get<int64_t>());
        } else if (type == "float") {
            float f = 0;
            if (!FloatFromJson(v, f)) { skip("bad float"); continue; }
            out.values[key] = f;
        } else if (type == "string" && v.is_string()) {
            std::string t = v.get<std::string>();
            if (t.find(kBadBytes) != std::string::npos) { skip("text is not UTF-8"); continue; }
            out.values[key] = std::move(t);
        } else {
            skip("bad entry");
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

// Copies kept aside per kind; older ones are removed so that they cannot pile up.
constexpr size_t kKeptCopies = 5;

// Moves a file out of the way under "<file>.<kind>-<time stamp>", so that the next save does not
// destroy what it held; the new path, or empty when it could not be moved.
std::string MoveAside(const std::string& path, const std::string& kind) {
    const std::string stamp = WallClock::Now().ToString("yyyyMMdd'-'HHmmss'-'fff");
    const std::string marker = "." + kind + "-";
    std::string target = path + marker + stamp;
    for (int n = 2; fs::Exists(target) && n < 100; ++n) target = path + marker + stamp + "-" + std::to_string(n);
    if (!fs::Rename(path, target)) return {};
    fs::KeepNewestCopies(path, marker, kKeptCopies);
    return target;
}

// Removes temporary files that an interrupted save left next to the preferences file.
void RemoveStaleTemps(const std::string& path) {
    const std::string folder = path.substr(0, path.find_last_of('/'));
    const std::string prefix = fs::Join(folder, std::string(".") + PlayerPrefs::kFileName + ".tmp-");
    for (const auto& f : fs::ListFiles(folder, false)) {
        if (f.rfind(prefix, 0) == 0) fs::Remove(f);
    }
}

// A file that cannot be used as it is goes aside; when even that fails, saving stays off for the
// run, so that the file is never overwritten.
void KeepAside(Store& s, const std::string& path, const std::string& kind) {
    const std::string aside = MoveAside(path, kind);
    if (!aside.empty()) {
        PlatformLog::Warning("PlayerPrefs: \"" + path + "\" kept as \"" + aside + "\"");
    } else {
        s.saveBlocked = true;
        PlatformLog::Error("PlayerPrefs: \"" + path + "\" cannot be moved aside; the preferences are not saved in this run");
    }
}

void LoadLocked(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.loaded = true;
    s.saveBlocked = false;
    const std::string path = FileIn(s);
    RemoveStaleTemps(path);
    if (!fs::Exists(path)) return;
    std::string text;
    if (!fs::ReadText(path, text)) {
        // There but unreadable (permissions, an I/O error, a folder in its place): its content
        // is unknown, so it is treated as damaged rather than replaced by the next save.
        PlatformLog::Error("PlayerPrefs: cannot read \"" + path + "\"; starting with empty preferences");
        KeepAside(s, path, "damaged");
        return;
    }
    Decoded decoded;
    std::string why;
    if (!Decode(std::move(text), decoded, why)) {
        PlatformLog::Error("PlayerPrefs: cannot read \"" + path + "\" (" + why + "); starting with empty preferences");
        KeepAside(s, path, "damaged");
        return;
    }
    s.values = std::move(decoded.values);
    if (!decoded.skipped.empty()) {
        constexpr size_t kNamed = 5;
        std::string list;
        for (size_t i = 0; i < decoded.skipped.size() && i < kNamed; ++i) list += (i ? ", " : "") + decoded.skipped[i];
        if (decoded.skipped.size() > kNamed) list += " and " + std::to_string(decoded.skipped.size() - kNamed) + " more";
        PlatformLog::Error("PlayerPrefs: left out unreadable entries of \"" + path + "\": " + list + "; kept " +
                           std::to_string(s.values.size()) + " others");
        KeepAside(s, path, "damaged");
        s.dirty = true;  // the kept values are written back at the next save or at quit
    } else if (decoded.version > kVersion) {
        PlatformLog::Warning("PlayerPrefs: \"" + path + "\" was written by a newer version (" +
                             std::to_string(decoded.version) + "); reading what this version knows");
        KeepAside(s, path, "newer");
        s.dirty = true;
    }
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
    if (s.saveBlocked) {
        PlatformLog::Error("PlayerPrefs: not saving over \"" + FileIn(s) + "\", which could not be read nor moved aside");
        return false;
    }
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
