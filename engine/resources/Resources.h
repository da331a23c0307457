#pragma once
// Packaged resources, loaded by path without extension from the "Resources" folder of the
// packaged data folder (assets/Resources/...). Each C++ type is a kind with one or more file
// suffixes; a path resolves to the first suffix of the kind whose file exists. Loaded assets are
// cached and shared (shared_ptr) until UnloadUnusedAssets finds that nobody else holds them.
// A missing or unreadable resource gives an empty result and one log line (once per path and
// kind), never an exception. Main thread only, except where noted.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/Assets.h"

namespace engine {

// What a kind's loader is given.
struct ResourceFile {
    std::string path;     // the resource path, e.g. "Config/AppConfig"
    std::string name;     // its last segment, e.g. "AppConfig"
    std::string file;     // the full file name on disk
    std::string content;  // the file's bytes
};

// One resource found under a folder.
struct ResourceEntry {
    std::string path;  // resource path without suffix
    std::string kind;  // the kind's name, e.g. "text", "sprite"
    std::type_index type;
};

// A resource of whichever kind its file turned out to be (LoadAny, Decode).
struct AnyResource {
    std::shared_ptr<void> object;
    std::type_index type = std::type_index(typeid(void));
    explicit operator bool() const { return object != nullptr; }
    template <class T>
    std::shared_ptr<T> As() const {
        return type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(object) : nullptr;
    }
};

// The result of an asynchronous load; done once its callback has run.
class ResourceRequest {
public:
    bool isDone() const { return done_; }
    template <class T>
    std::shared_ptr<T> asset() const { return std::static_pointer_cast<T>(asset_); }
    // The kind of the loaded asset (void while none).
    std::type_index assetType() const { return type_; }

private:
    friend class Resources;
    bool done_ = false;
    std::shared_ptr<void> asset_;
    std::type_index type_ = std::type_index(typeid(void));
};

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceFile&)>;

    // Adds (or replaces) the loader of kind T for files ending in `suffix` (e.g. ".prefab.json").
    // `kindName` names the kind in log lines and listings (the suffix when empty). A loader
    // returns null for content it cannot use; it should log why.
    template <class T>
    static void RegisterKind(const std::string& suffix, Loader<T> loader, const std::string& kindName = "") {
        RegisterErased(std::type_index(typeid(T)), suffix, kindName.empty() ? suffix : kindName,
                       [loader = std::move(loader)](const ResourceFile& f) -> std::shared_ptr<void> { return loader(f); });
    }

    // Loads (or returns the cached) resource of kind T; null when missing or unreadable.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
    }

    // Every resource of kind T under `folder` (and its sub-folders), in path order.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& e : LoadAll(folder)) {
            if (e.type != std::type_index(typeid(T))) continue;
            if (auto a = Load<T>(e.path)) out.push_back(std::move(a));
        }
        return out;
    }

    // Starts loading; `done` runs on the main thread from a later Pump, with null when the
    // resource is missing. Never runs inside this call. The file is read and decoded during Pump
    // too, because some kinds (templates) build scene objects and must do so on the main thread.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path,
                                                      std::function<void(std::shared_ptr<T>)> done = nullptr) {
        return LoadAsyncErased(std::type_index(typeid(T)), path,
                               [done = std::move(done)](const std::shared_ptr<void>& a) {
                                   if (done) done(std::static_pointer_cast<T>(a));
                               });
    }

    // The resource at `path` as whichever kind has a file there; when several do, the kind
    // with the longest suffix wins ("a.sprite.json" before "a.json"). Cached like Load; an
    // empty result (logged once per path) when no kind has a file there.
    static AnyResource LoadAny(const std::string& path);
    // LoadAny, delivered by a later Pump like LoadAsync.
    static std::shared_ptr<ResourceRequest> LoadAnyAsync(const std::string& path,
                                                         std::function<void(const AnyResource&)> done = nullptr);
    // Decodes content that did not come from the resources folder (an entry of an archive) by
    // the kind whose suffix ends `fileName` (longest first). Not cached. Empty, with one log
    // line, when no kind has that suffix or the kind's loader refuses the content.
    static AnyResource Decode(const std::string& fileName, std::string content);
    // The length of the longest registered suffix that ends `fileName`; 0 when none does.
    static std::size_t KindSuffixLength(const std::string& fileName);

    // The built-in kinds.
    static std::optional<std::string> LoadText(const std::string& path);
    static std::shared_ptr<TextAsset> LoadTextAsset(const std::string& path) { return Load<TextAsset>(path); }
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path) { return Load<Sprite>(path); }
    static std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path) { return Load<AudioClip>(path); }

    // What is under `folder` ("" for everything), recursively, sorted by path. A file belongs
    // to the kind with the longest matching suffix ("a.sprite.json" is a sprite, not a text);
    // files of no kind are left out.
    static std::vector<ResourceEntry> LoadAll(const std::string& folder);

    // Delivers finished asynchronous loads; the frame driver calls it once per frame. Loads
    // started by a callback are delivered by the next Pump. Returns how many were delivered.
    static int Pump();
    // Loads waiting for a Pump.
    static size_t PendingCount();

    // Drops every cached asset that nobody outside the cache holds. Returns how many.
    static int UnloadUnusedAssets();

    // The folder resources are read from: PackagedDataPath() + "/Resources".
    static std::string RootFolder();

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const ResourceFile&)>;
    static void RegisterErased(std::type_index type, const std::string& suffix, const std::string& kindName,
                               ErasedLoader loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
    static std::shared_ptr<ResourceRequest> LoadAsyncErased(std::type_index type, const std::string& path,
                                                            std::function<void(const std::shared_ptr<void>&)> done);
};

}  // namespace engine
