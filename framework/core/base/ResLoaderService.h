#pragma once
// What the framework core asks of the resource layer (which is built on top of it): loader
// handles that load named resources for one owner, and the counters the memory read-out shows.
// The resource layer installs its own loaders with SetFactory and its counters with
// SetCounters. Until then a stand-in serves: it loads audio clips from the packaged resources
// (the only kind the core loads) and counts its own active loaders.
//
//     std::unique_ptr<IResLoader> loader = ResLoaderService::Allocate("AudioUnit");
//     loader->Add2Load("Sounds/card-take", [](bool ok, const ResAsset& res) { ... });
//     loader->LoadAsync();
//     ...
//     loader->Recycle2Cache();   // releases what it loaded; late results are dropped
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace vantor {

// A loaded resource of any kind.
struct ResAsset {
    std::shared_ptr<void> object;
    std::type_index type = std::type_index(typeid(void));

    ResAsset() = default;
    template <class T>
    explicit ResAsset(std::shared_ptr<T> p) : object(std::move(p)), type(typeid(T)) {}
    // An object whose kind is known only at run time (a resource decoded by its file suffix).
    ResAsset(std::shared_ptr<void> p, std::type_index t) : object(std::move(p)), type(t) {}
    // The asset as a T, or null when it is of another kind.
    template <class T>
    std::shared_ptr<T> As() const {
        return type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(object) : nullptr;
    }
};

class IResLoader {
public:
    // Called once per queued resource, on the main thread, with a success flag and the asset.
    using Listener = std::function<void(bool ok, const ResAsset& asset)>;

    virtual ~IResLoader() = default;
    // Queues `name` with its listener. An empty name is refused with the error
    // "Res Name Is Null." and nothing is queued.
    virtual void Add2Load(const std::string& name, Listener listener, bool lastOrder = true) = 0;
    // Starts loading what is queued; each listener runs when its resource is done (never inside
    // this call); `allDone` after the last one.
    virtual void LoadAsync(std::function<void()> allDone = nullptr) = 0;
    // Releases the loaded resources; listeners not called yet are dropped. The loader must not
    // be used afterwards.
    virtual void Recycle2Cache() = 0;
};

class ResLoaderService {
public:
    using Factory = std::function<std::unique_ptr<IResLoader>(const std::string& name)>;
    struct Counters {
        int activeResLoaderCount = 0;
        int totalResCount = 0;
        int activeAssetBundleCount = 0;
    };

    // A loader named `name` (for diagnostics), from the installed factory or the stand-in.
    static std::unique_ptr<IResLoader> Allocate(const std::string& name);
    static Counters counters();

    // An empty factory or counter source returns to the stand-in.
    static void SetFactory(Factory factory);
    static void SetCounters(std::function<Counters()> counters);
};

}  // namespace vantor
