/*
 * Picks the resource class for a name and takes an object of that class from its pool. Creation by
 * name asks the packaged resource table first and turns to the registered prefix creators only
 * when the table has no entry; the overload with a type number uses neither. The creators sit in
 * one shared list, and each public entry runs EnsureInit first, so the built-in prefixes are in
 * that list before it is searched or extended. Callers must expect null from any creation.
 */
#include "framework/res/ResFactory.h"

#include "framework/res/AssetDataTable.h"
#include "framework/res/ResKinds.h"
#include "framework/res/ResLog.h"

namespace vantor {

// Built on first use, so registration works even from another file's static initializer. It is not
// deleted, so it stays usable during shutdown.
std::vector<ResFactory::ResCreatorWrap>& ResFactory::CreatorList() {
    static auto* list = new std::vector<ResCreatorWrap>();
    return *list;
}

// The static initializer runs the lambda once. It pushes into CreatorList directly, because
// RegisterResCreate would call back into EnsureInit while its static is still being initialized.
void ResFactory::EnsureInit() {
    static const bool done = [] {
        reslog::Info("Init[ResFactory]");
        ObjectPool<AssetBundleRes>::S().set_maxCacheCount(20);
        ObjectPool<AssetRes>::S().set_maxCacheCount(40);
        ObjectPool<InternalRes>::S().set_maxCacheCount(40);
        ObjectPool<NetImageRes>::S().set_maxCacheCount(20);
        ObjectPool<LocalAudioRes>::S().set_maxCacheCount(5);
        auto& list = CreatorList();
        list.push_back({InternalRes::PREFIX_KEY, [](const std::string& n) -> IRes* { return InternalRes::Allocate(n); }});
        list.push_back({NetImageRes::PREFIX_KEY, [](const std::string& n) -> IRes* { return NetImageRes::Allocate(n); }});
        list.push_back({NetTextRes::PREFIX_KEY, [](const std::string& n) -> IRes* { return NetTextRes::Allocate(n); }});
        list.push_back({HotUpdateRes::PREFIX_KEY, [](const std::string& n) -> IRes* { return HotUpdateRes::Allocate(n); }});
        list.push_back({LocalAudioRes::PREFIX_KEY, [](const std::string& n) -> IRes* { return LocalAudioRes::Allocate(n); }});
        return true;
    }();
    (void)done;
}

// An empty key is refused because it would match every name as a prefix. A repeated key is
// accepted, and the newer creator wins, since Create searches from the back.
void ResFactory::RegisterResCreate(const std::string& key, Creator creator) {
    EnsureInit();
    if (!creator || key.empty()) {
        reslog::Error("Register InValid Creator.");
        return;
    }
    CreatorList().push_back({key, std::move(creator)});
}

void ResFactory::RegisterResCreateWarp(const ResCreatorWrap* wrap) {
    EnsureInit();
    if (!wrap) {
        reslog::Error("Register InValid Wrap.");
        return;
    }
    RegisterResCreate(wrap->m_Key, wrap->m_Creator);
}

// An entry of another type gives null without an error line; only a name missing from the table is
// logged.
IRes* ResFactory::CreateListed(const std::string& name) {
    EnsureInit();
    const AssetData* data = AssetDataTable::S().GetAssetData(name);
    if (!data) {
        reslog::Error("Not Find ResCreate For Res:" + name);
        return nullptr;
    }
    switch (data->assetType()) {
        case eResType::kAssetBundle: return AssetBundleRes::Allocate(name);
        case eResType::kABAsset: return AssetRes::Allocate(name);
        case eResType::kABScene: return SceneRes::Allocate(name);
        default: return nullptr;
    }
}

IRes* ResFactory::Create(const std::string& name) {
    EnsureInit();
    if (AssetDataTable::S().GetAssetData(name)) return CreateListed(name);
    const auto& list = CreatorList();
    // A name shorter than the key simply does not match: "Res" against "Resources/" compares three
    // characters with ten.
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (name.compare(0, it->m_Key.size(), it->m_Key) == 0) return it->m_Creator(name);
    reslog::Error("Not Find ResCreate For Res:" + name);
    return nullptr;
}

// Trusts the caller's type without looking at the name. A net image name still needs its prefix,
// since its class cuts off the first nine characters to get the url.
IRes* ResFactory::Create(const std::string& name, int16_t assetType) {
    EnsureInit();
    switch (assetType) {
        case eResType::kAssetBundle: return AssetBundleRes::Allocate(name);
        case eResType::kABAsset: return AssetRes::Allocate(name);
        case eResType::kABScene: return SceneRes::Allocate(name);
        case eResType::kInternal: return InternalRes::Allocate(name);
        case eResType::kNetImageRes: return NetImageRes::Allocate(name);
        case eResType::kHotUpdateRes: return HotUpdateRes::Allocate(name);
        default:
            reslog::Error("Invalid assetType :" + std::to_string(assetType));
            return nullptr;
    }
}

}  // namespace vantor
