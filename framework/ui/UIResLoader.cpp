#include "framework/ui/UIResLoader.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "framework/core/text/Log.h"
#include "framework/res/AbstractRes.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResLoader.h"

namespace vantor {

namespace {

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

bool IsPackagedName(const std::string& name) { return name.rfind(InternalRes::PREFIX_KEY, 0) == 0; }

// Results that would otherwise reach a listener inside LoadAsync, delivered from the next frame.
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

}  // namespace

std::unique_ptr<UIResLoader> UIResLoader::Allocate(std::string loaderName) {
    return std::unique_ptr<UIResLoader>(new UIResLoader(std::move(loaderName)));
}

UIResLoader::UIResLoader(std::string loaderName)
    : m_LoaderName(std::move(loaderName)), m_Loader(ResLoader::Allocate(m_LoaderName)) {
    ++g_ActiveLoaders;
}

UIResLoader::~UIResLoader() {
    *m_Alive = false;
    --g_ActiveLoaders;
    if (m_Loader) m_Loader->Recycle2Cache();
}

int UIResLoader::activeLoaderCount() { return g_ActiveLoaders; }

std::string UIResLoader::PackagedPath(const std::string& name) {
    if (IsPackagedName(name)) return InternalRes::Name2Path(name);
    const auto& index = AssetNameIndex();
    if (auto it = index.find(name); it != index.end()) return it->second;
    return name;
}

std::string UIResLoader::ResName(const std::string& name) {
    if (IsPackagedName(name) || AssetDataTable::S().GetAssetData(name)) return name;
    return InternalRes::PREFIX_KEY + PackagedPath(name);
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

void UIResLoader::Deliver(const std::string& name, const std::string& resName, const ResAsset& asset,
                          const Listener& listener) {
    if (asset.object) m_Held.push_back({name, resName});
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
    ++m_StartingDepth;
    for (auto& item : items) {
        const std::string resName = ResName(item.name);
        auto finish = [this, alive = m_Alive, pending, done, name = item.name, resName,
                       listener = std::move(item.listener)](const ResAsset& asset) {
            if (!*alive) return;
            Deliver(name, resName, asset, listener);
            if (!*alive) return;  // a listener let go of this loader
            if (--*pending == 0 && *done) (*done)();
        };
        // The asset is taken when the result arrives: the resource may be unloaded before a
        // deferred delivery runs.
        auto onResult = [this, alive = m_Alive, finish](bool ok, IRes* res) {
            if (!*alive) return;
            ResAsset asset = ok && res ? res->asset() : ResAsset();
            if (m_StartingDepth > 0) Defer([finish, asset = std::move(asset)] { finish(asset); });
            else finish(asset);
        };
        if (!m_Loader || !m_Loader->Add2Load(resName, onResult)) Defer([finish] { finish(ResAsset()); });
    }
    if (m_Loader) m_Loader->LoadAsync();
    --m_StartingDepth;
}

ResAsset UIResLoader::LoadSync(const std::string& name) {
    if (name.empty()) {
        Log::e("Res Name Is Null.");
        return {};
    }
    if (!m_Loader) return {};
    const std::string resName = ResName(name);
    ResAsset asset = m_Loader->LoadSync(resName);
    if (asset.object) m_Held.push_back({name, resName});
    return asset;
}

void UIResLoader::ReleaseRes(const std::string& name) {
    auto it = std::find_if(m_Held.begin(), m_Held.end(), [&](const Held& h) { return h.name == name; });
    if (it == m_Held.end()) return;
    const std::string resName = it->resName;
    m_Held.erase(it);
    // The resource layer counts one reference per loader, so it goes with the last holder here.
    const bool stillHeld =
        std::any_of(m_Held.begin(), m_Held.end(), [&](const Held& h) { return h.resName == resName; });
    if (!stillHeld && m_Loader) m_Loader->ReleaseRes(resName);
}

void UIResLoader::ReleaseAllRes() {
    m_Held.clear();
    m_WaitLoadList.clear();
    if (m_Loader) m_Loader->ReleaseAllRes();
    // Loads on their way belong to the old generation of this loader and are dropped.
    *m_Alive = false;
    m_Alive = std::make_shared<bool>(true);
}

}  // namespace vantor
