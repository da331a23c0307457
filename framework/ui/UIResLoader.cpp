#include "framework/ui/UIResLoader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/fs/File.h"
#include "engine/resources/Resources.h"
#include "framework/core/text/Log.h"
#include "framework/core/scene/SpriteExtensions.h"

namespace vantor {

namespace {

constexpr const char* kPackagedPrefix = "Resources/";
constexpr const char* kTemplateSuffix = ".prefab.json";

int g_ActiveLoaders = 0;

// Asset names of the packaged resources (last path segment -> path), per packaged folder. The
// first path in path order wins when two resources share a name.
const std::unordered_map<std::string, std::string>& AssetNameIndex() {
    static std::map<std::string, std::unordered_map<std::string, std::string>> byRoot;
    const std::string root = engine::Resources::RootFolder();
    auto it = byRoot.find(root);
    if (it != byRoot.end()) return it->second;
    auto& index = byRoot[root];
    for (const auto& e : engine::Resources::LoadAll("")) {
        const auto slash = e.path.rfind('/');
        index.emplace(slash == std::string::npos ? e.path : e.path.substr(slash + 1), e.path);
    }
    return index;
}

bool IsTemplate(const std::string& path) {
    return engine::fs::Exists(engine::fs::Join(engine::Resources::RootFolder(), path) + kTemplateSuffix);
}

// Loads of kinds the packaged resources cannot load asynchronously, delivered from the next
// frame so that a listener never runs inside LoadAsync.
std::vector<std::function<void()>>& Deferred() {
    static std::vector<std::function<void()>> queue;
    return queue;
}
void Defer(std::function<void()> fn) {
    static const int system = engine::Engine::AddSystem(engine::FramePhase::EarlyUpdate, [] {
        std::vector<std::function<void()>> due;
        due.swap(Deferred());
        for (auto& f : due) f();
    });
    (void)system;
    Deferred().push_back(std::move(fn));
}

// Templates are known to the synchronous packaged loader too.
void EnsureTemplateKind() {
    static const bool registered = [] {
        PackagedResLoader::RegisterKind<engine::TemplateAsset>(kTemplateSuffix);
        return true;
    }();
    (void)registered;
}

}  // namespace

std::unique_ptr<UIResLoader> UIResLoader::Allocate(std::string loaderName) {
    return std::unique_ptr<UIResLoader>(new UIResLoader(std::move(loaderName)));
}

UIResLoader::UIResLoader(std::string loaderName) : m_LoaderName(std::move(loaderName)) {
    EnsureTemplateKind();
    ++g_ActiveLoaders;
}

UIResLoader::~UIResLoader() {
    *m_Alive = false;
    --g_ActiveLoaders;
}

int UIResLoader::activeLoaderCount() { return g_ActiveLoaders; }

std::string UIResLoader::PackagedPath(const std::string& name) {
    if (name.rfind(kPackagedPrefix, 0) == 0) return name.substr(std::char_traits<char>::length(kPackagedPrefix));
    const auto& index = AssetNameIndex();
    if (auto it = index.find(name); it != index.end()) return it->second;
    return name;
}

bool UIResLoader::Add2Load(const std::string& name, Listener listener, bool lastOrder) {
    if (name.empty()) {
        Log::e("Res Name Is Null.");
        return false;
    }
    Item item{name, std::move(listener)};
    if (lastOrder) m_WaitLoadList.push_back(std::move(item));
    else m_WaitLoadList.insert(m_WaitLoadList.begin(), std::move(item));
    return true;
}

void UIResLoader::Deliver(const std::string& name, const ResAsset& asset, const Listener& listener) {
    if (asset.object) m_Held.push_back({name, asset});
    if (listener) listener(asset.object != nullptr, asset);
}

void UIResLoader::LoadAsync(std::function<void()> allDone) {
    std::vector<Item> items;
    items.swap(m_WaitLoadList);
    if (items.empty()) {
        if (allDone) allDone();
        return;
    }
    auto pending = std::make_shared<size_t>(items.size());
    auto done = std::make_shared<std::function<void()>>(std::move(allDone));
    for (auto& item : items) {
        auto finish = [this, alive = m_Alive, pending, done, name = item.name,
                       listener = std::move(item.listener)](const ResAsset& asset) {
            if (!*alive) return;
            Deliver(name, asset, listener);
            if (!*alive) return;  // a listener let go of this loader
            if (--*pending == 0 && *done) (*done)();
        };
        const std::string path = PackagedPath(item.name);
        if (IsTemplate(path)) {
            engine::Resources::LoadAsync<engine::TemplateAsset>(
                path, [finish](std::shared_ptr<engine::TemplateAsset> t) { finish(t ? ResAsset(t) : ResAsset()); });
        } else {
            Defer([finish, path] {
                PackagedResLoader loader;
                finish(loader.LoadSync(path));
            });
        }
    }
}

ResAsset UIResLoader::LoadSync(const std::string& name) {
    if (name.empty()) {
        Log::e("Res Name Is Null.");
        return {};
    }
    PackagedResLoader loader;
    ResAsset asset = loader.LoadSync(PackagedPath(name));
    if (asset.object) m_Held.push_back({name, asset});
    return asset;
}

void UIResLoader::ReleaseRes(const std::string& name) {
    auto it = std::find_if(m_Held.begin(), m_Held.end(), [&](const Held& h) { return h.name == name; });
    if (it != m_Held.end()) m_Held.erase(it);
}

void UIResLoader::ReleaseAllRes() {
    m_Held.clear();
    m_WaitLoadList.clear();
    // Loads on their way belong to the old generation of this loader and are dropped.
    *m_Alive = false;
    m_Alive = std::make_shared<bool>(true);
}

}  // namespace vantor
