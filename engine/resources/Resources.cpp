/*
 * Turns resource paths into typed assets: a path is cleaned, joined to the packaged "Resources"
 * folder and tried with each suffix registered for the wanted kind, and the loader behind the
 * matching suffix decodes the file. Decoded assets go into a cache shared by direct and queued
 * loads, so a repeated load returns the same object. Asynchronous loads are only queued when asked
 * for; Pump does the reading and decoding later, on the thread that calls it. One recursive mutex
 * guards the kinds, cache, queue and record of reported misses, and the helpers that take the
 * state or its list of kinds expect it to be held.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/base/PlatformLog.h"
#include "engine/fs/File.h"
#include "engine/fs/Paths.h"

namespace engine {

namespace {

using json = nlohmann::json;

// One way to load a type. A type may have several entries, one per suffix, and their order in the
// list is the order LoadLocked tries them in.
struct Kind {
    std::type_index type;
    std::string suffix;
    std::string name;
    std::function<std::shared_ptr<void>(const ResourceFile&)> loader;
};

// A queued load. The path is kept as given and resolved only in Pump, so an invalid path or a
// missing file is reported then, not when the load is queued. The request is shared with the
// caller, who sees the result through it.
struct Pending {
    std::type_index type;
    std::string path;
    std::function<void(const std::shared_ptr<void>&)> done;
    std::shared_ptr<ResourceRequest> request;
    std::function<void(const AnyResource&)> doneAny;  // set for LoadAnyAsync (any kind)
};

struct State {
    std::recursive_mutex mutex;  // loaders may load other resources
    std::vector<Kind> kinds;
    // Keyed by kind and full file name, so that a new packaged folder never sees stale entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Never cleared, so each miss is logged once per process. Invalid paths are entered as they
    // were given, since they have no full name.
    std::set<std::pair<std::type_index, std::string>> reportedMissing;  // kind and full base name
    std::deque<Pending> pending;
};

std::string LastSegment(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Resource paths are relative and stay inside the resources folder.
bool CleanPath(const std::string& in, std::string& out) {
    out.clear();
    size_t i = 0;
    // The bound includes in.size() so that an empty last segment is visited and dropped like any
    // other: "a//./b/" becomes "a/b". An empty input succeeds with an empty result, which the
    // single-asset loads refuse and LoadAll takes as the root folder.
    while (i <= in.size()) {
        size_t j = in.find('/', i);
        if (j == std::string::npos) j = in.size();
        const std::string seg = in.substr(i, j - i);
        // Refused even where the path would stay inside, as in "a/../b"; nothing is resolved.
        if (seg == "..") return false;
        if (!seg.empty() && seg != ".") {
            if (!out.empty()) out += '/';
            out += seg;
        }
        i = j + 1;
    }
    return true;
}

// The text belongs to the first entry of that type and is valid only while the list is unchanged.
const char* KindNameOf(const std::vector<Kind>& kinds, std::type_index type) {
    for (const auto& k : kinds)
        if (k.type == type) return k.name.c_str();
    return "unregistered kind";
}

std::optional<Vector2> ReadPivot(const json& j) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return Vector2(j[0].get<float>(), j[1].get<float>());
    if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number())
        return Vector2(j["x"].get<float>(), j["y"].get<float>());
    return std::nullopt;
}

std::shared_ptr<void> Bad(const ResourceFile& f, const std::string& why) {
    PlatformLog::Error("Resources: \"" + f.file + "\" cannot be used: " + why);
    return nullptr;
}

// The caller's file is described by JSON alone; the PNG is not opened here, so a missing picture
// does not fail the load.
std::shared_ptr<void> LoadSpriteFile(const ResourceFile& f) {
    const json j = json::parse(f.content, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Bad(f, "not a JSON object");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : f.name;
    // Checked as 64-bit values before they are narrowed to int. Zero and 1000000 pass; 252.0 is
    // refused, because the parser keeps it as a floating-point number.
    for (const auto* field : {"width", "height"}) {
        if (!j.contains(field) || !j[field].is_number_integer() || j[field].get<int64_t>() < 0 ||
            j[field].get<int64_t>() > 1'000'000)
            return Bad(f, std::string("\"") + field + "\" must be a whole number of pixels");
    }
    sprite->texture = f.path;
    sprite->width = j["width"].get<int>();
    sprite->height = j["height"].get<int>();
    if (j.contains("pivot")) {
        const auto pivot = ReadPivot(j["pivot"]);
        if (!pivot) return Bad(f, "\"pivot\" must be [x, y] or {\"x\":..,\"y\":..}");
        sprite->pivot = *pivot;
    }
    return sprite;
}

std::shared_ptr<void> LoadClipFile(const ResourceFile& f) {
    const json j = json::parse(f.content, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Bad(f, "not a JSON object");
    // Written as a negated >= so that NaN would fail too; a length of zero is accepted.
    if (!j.contains("length") || !j["length"].is_number() || !(j["length"].get<double>() >= 0) ||
        !std::isfinite(j["length"].get<double>()))
        return Bad(f, "\"length\" must be a number of seconds");
    auto clip = std::make_shared<AudioClip>();
    clip->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : f.name;
    clip->path = f.path;
    clip->length = j["length"].get<float>();
    return clip;
}

std::shared_ptr<void> LoadTextFile(const ResourceFile& f) {
    auto t = std::make_shared<TextAsset>();
    t->name = f.name;
    t->text = f.content;
    return t;
}

State& S() {
    static State* s = [] {
        auto* st = new State();  // never destroyed: assets may be released during shutdown
        const std::type_index text(typeid(TextAsset));
        // Registration order decides between files of the same path: with both "a.txt" and
        // "a.json" present, a text load of "a" gives "a.txt".
        for (const char* suffix : {".txt", ".json", ".bytes"}) st->kinds.push_back({text, suffix, "text", LoadTextFile});
        st->kinds.push_back({std::type_index(typeid(Sprite)), ".sprite.json", "sprite", LoadSpriteFile});
        st->kinds.push_back({std::type_index(typeid(AudioClip)), ".clip.json", "audio clip", LoadClipFile});
        return st;
    }();
    return *s;
}

// Needs the mutex held. Tries the suffixes of one type in registration order; the first that is
// cached or exists on disk settles the result, even when that file then fails to load.
std::shared_ptr<void> LoadLocked(State& s, std::type_index type, const std::string& rawPath) {
    std::string path;
    if (!CleanPath(rawPath, path) || path.empty()) {
        if (s.reportedMissing.insert({type, rawPath}).second)
            PlatformLog::Error("Resources: invalid resource path \"" + rawPath + "\"");
        return nullptr;
    }
    const std::string base = fs::Join(Resources::RootFolder(), path);
    bool anyKind = false;
    for (size_t i = 0; i < s.kinds.size(); ++i) {
        if (s.kinds[i].type != type) continue;
        anyKind = true;
        const std::string file = base + s.kinds[i].suffix;
        const auto key = std::make_pair(type, file);
        // The cache is asked before the disk, so a file changed or removed since its load goes
        // unnoticed while its asset stays cached.
        if (const auto it = s.cache.find(key); it != s.cache.end()) return it->second;
        if (!fs::Exists(file) || fs::IsDirectory(file)) continue;
        ResourceFile rf{path, LastSegment(path), file, {}};
        if (!fs::ReadText(file, rf.content)) return nullptr;  // logged by the file helper
        // Copy the loader: it may register kinds or load other resources.
        const auto loader = s.kinds[i].loader;
        std::shared_ptr<void> asset = loader(rf);
        // A failed decode is not remembered, so the next load reads the file again and logs the
        // error again.
        if (asset) s.cache[key] = asset;
        return asset;
    }
    // The key holds the full base name, so the same path missing under another packaged folder is
    // reported anew.
    if (s.reportedMissing.insert({type, base}).second) {
        if (!anyKind) PlatformLog::Error("Resources: no loader registered for the kind asked for \"" + path + "\"");
        else PlatformLog::Warning(std::string("Resources: ") + KindNameOf(s.kinds, type) + " \"" + path + "\" not found");
    }
    return nullptr;
}

// The kind whose suffix ends `file`, the longest suffix first; null when none does.
const Kind* KindOfFile(const std::vector<Kind>& kinds, const std::string& file) {
    // "back.sprite.json" ends in both ".json" and ".sprite.json"; the longer one wins and makes it
    // a sprite. The strict comparison keeps the first registered among equals. The result points
    // into the list, so it must not be used after the lock is released or a kind is added.
    const Kind* best = nullptr;
    for (const auto& k : kinds) {
        if (file.size() > k.suffix.size() && file.compare(file.size() - k.suffix.size(), k.suffix.size(), k.suffix) == 0 &&
            (!best || k.suffix.size() > best->suffix.size()))
            best = &k;
    }
    return best;
}

AnyResource LoadAnyLocked(State& s, const std::string& rawPath) {
    std::string path;
    if (!CleanPath(rawPath, path) || path.empty()) {
        // The type AnyResource stands here for "any kind", which keeps these misses apart from
        // those of typed loads of the same path.
        if (s.reportedMissing.insert({std::type_index(typeid(AnyResource)), rawPath}).second)
            PlatformLog::Error("Resources: invalid resource path \"" + rawPath + "\"");
        return {};
    }
    const std::string base = fs::Join(Resources::RootFolder(), path);
    // Longest suffix first, registration order among equals.
    std::vector<const Kind*> order;
    for (const auto& k : s.kinds) order.push_back(&k);
    std::stable_sort(order.begin(), order.end(),
                     [](const Kind* a, const Kind* b) { return a->suffix.size() > b->suffix.size(); });
    for (const Kind* k : order) {
        const std::string file = base + k->suffix;
        if (!fs::Exists(file) || fs::IsDirectory(file)) continue;
        // Copied before the load, because a loader may register kinds, which can reallocate the
        // list and leave k dangling.
        const std::type_index type = k->type;
        return {LoadLocked(s, type, path), type};
    }
    if (s.reportedMissing.insert({std::type_index(typeid(AnyResource)), base}).second)
        PlatformLog::Warning("Resources: \"" + path + "\" not found");
    return {};
}

}  // namespace

AnyResource Resources::LoadAny(const std::string& path) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return LoadAnyLocked(s, path);
}

std::shared_ptr<ResourceRequest> Resources::LoadAnyAsync(const std::string& path, std::function<void(const AnyResource&)> done) {
    auto request = std::make_shared<ResourceRequest>();
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // An empty callback is replaced by one that does nothing, since Pump recognises this sort of
    // request by doneAny being set.
    s.pending.push_back({std::type_index(typeid(AnyResource)), path, nullptr, request,
                         done ? std::move(done) : [](const AnyResource&) {}});
    return request;
}

// Decodes content already in memory, choosing the kind by the file name. Neither the disk nor the
// cache is touched, so each call yields whatever the loader makes afresh.
AnyResource Resources::Decode(const std::string& fileName, std::string content) {
    std::function<std::shared_ptr<void>(const ResourceFile&)> loader;
    // A placeholder, as type_index has no default constructor.
    std::type_index type = std::type_index(typeid(void));
    std::string path;
    {
        State& s = S();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        const Kind* kind = KindOfFile(s.kinds, fileName);
        if (!kind) {
            PlatformLog::Error("Resources: \"" + fileName + "\" is of no known kind");
            return {};
        }
        // Copied out so that the loader can run without the lock.
        loader = kind->loader;
        type = kind->type;
        // "cards/back.sprite.json" gives the path "cards/back" and, below, the name "back".
        path = fileName.substr(0, fileName.size() - kind->suffix.size());
    }
    ResourceFile rf{path, LastSegment(path), fileName, std::move(content)};
    auto object = loader(rf);
    if (!object) return {};
    return {std::move(object), type};
}

std::size_t Resources::KindSuffixLength(const std::string& fileName) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    const Kind* kind = KindOfFile(s.kinds, fileName);
    return kind ? kind->suffix.size() : 0;
}

void Resources::RegisterErased(std::type_index type, const std::string& suffix, const std::string& kindName,
                               ErasedLoader loader) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Registering the same type and suffix again replaces the loader in its old position, so the
    // search order holds. Assets already cached from the former loader stay.
    for (auto& k : s.kinds) {
        if (k.type == type && k.suffix == suffix) {
            k.name = kindName;
            k.loader = std::move(loader);
            return;
        }
    }
    s.kinds.push_back({type, suffix, kindName, std::move(loader)});
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path) {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return LoadLocked(s, type, path);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // An empty file gives an empty text; only a failed load gives nullopt.
    if (auto t = Load<TextAsset>(path)) return t->text;
    return std::nullopt;
}

// Lists what could be loaded without loading it. Files of no known kind are left out, and "a.txt"
// beside "a.json" gives two entries with the same path.
std::vector<ResourceEntry> Resources::LoadAll(const std::string& folder) {
    std::vector<ResourceEntry> out;
    std::string clean;
    if (!CleanPath(folder, clean)) {
        PlatformLog::Error("Resources: invalid resource folder \"" + folder + "\"");
        return out;
    }
    const std::string root = RootFolder();
    const std::string dir = clean.empty() ? root : fs::Join(root, clean);
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    for (const auto& file : fs::ListFiles(dir, true)) {
        const Kind* best = KindOfFile(s.kinds, file);
        if (!best) continue;
        // Cuts the root with its slash from the front and the suffix from the back: with root "R",
        // "R/cards/back.sprite.json" has 24 characters, and 24 - 1 - 1 - 12 leaves the 10 of
        // "cards/back".
        std::string path = file.substr(root.size() + 1, file.size() - root.size() - 1 - best->suffix.size());
        if (LastSegment(path).empty()) continue;  // a file named only by its suffix
        out.push_back({std::move(path), best->name, best->type});
    }
    std::sort(out.begin(), out.end(), [](const ResourceEntry& a, const ResourceEntry& b) {
        return a.path != b.path ? a.path < b.path : a.kind < b.kind;
    });
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsyncErased(std::type_index type, const std::string& path,
                                                            std::function<void(const std::shared_ptr<void>&)> done) {
    auto request = std::make_shared<ResourceRequest>();
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.pending.push_back({type, path, std::move(done), request, nullptr});
    return request;
}

int Resources::Pump() {
    std::deque<Pending> batch;
    {
        State& s = S();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        // Taking the whole queue at once lets callbacks run without the lock, and a load queued by
        // a callback waits for the next Pump instead of extending this one.
        batch.swap(s.pending);
    }
    int n = 0;
    for (auto& p : batch) {
        if (p.doneAny) {
            const AnyResource any = LoadAny(p.path);
            p.request->asset_ = any.object;
            p.request->type_ = any.type;
            // Set on failure as well, so done means finished, not loaded. The request is complete
            // before the callback runs, so the callback may read it.
            p.request->done_ = true;
            p.doneAny(any);
        } else {
            std::shared_ptr<void> asset = LoadErased(p.type, p.path);
            p.request->asset_ = asset;
            if (asset) p.request->type_ = p.type;
            p.request->done_ = true;
            if (p.done) p.done(asset);
        }
        ++n;
    }
    return n;
}

size_t Resources::PendingCount() {
    State& s = S();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.pending.size();
}

int Resources::UnloadUnusedAssets() {
    std::vector<std::shared_ptr<void>> dropped;  // released after the lock, outside the cache
    {
        State& s = S();
        std::lock_guard<std::recursive_mutex> lock(s.mutex);
        for (auto it = s.cache.begin(); it != s.cache.end();) {
            // A count of one means that only the cache holds the asset. One held by another cached
            // asset survives this pass, even if its holder is dropped, and can go at the next
            // call.
            if (it->second.use_count() == 1) {
                dropped.push_back(std::move(it->second));
                it = s.cache.erase(it);
            } else {
                ++it;
            }
        }
    }
    return static_cast<int>(dropped.size());
}

// Computed at each call, so a changed packaged folder applies from the next load on, queued ones
// included.
std::string Resources::RootFolder() { return fs::Join(Paths::PackagedDataPath(), "Resources"); }

}  // namespace engine
