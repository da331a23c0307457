/*
 * Opens a zip archive as a bundle of resources and finds its entries by asset name or path in any
 * letter case. LoadFromFile builds the name index once, and EntryOf then turns a requested name
 * into the stored entry name for Contains, ReadAsset and LoadAsset. Unload drops the archive but
 * leaves the index and the path list in place, so the archive pointer alone decides whether a
 * lookup can succeed.
 */
#include "framework/res/AssetBundle.h"

#include "framework/core/numbers/NumberParse.h"
#include "framework/res/ResLog.h"

namespace vantor {

std::string AssetBundle::AssetPathOfEntry(const std::string& entryName) {
    if (entryName.empty() || entryName.back() == '/') return std::string();
    // Dots in folder names must not cut the path, so the search starts after the last slash:
    // "v1.2/Panel.prefab.json" gives "v1.2/Panel".
    const size_t slash = entryName.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The first '.' of the file name ends the asset's name; a leading '.' is part of it.
    const size_t dot = entryName.find('.', nameStart + 1);
    return entryName.substr(0, dot == std::string::npos ? std::string::npos : dot);
}

std::string AssetBundle::AssetNameOfEntry(const std::string& entryName) {
    const std::string path = AssetPathOfEntry(entryName);
    const size_t slash = path.rfind('/');
    return ToLowerAscii(slash == std::string::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    auto archive = std::make_unique<engine::ZipArchive>();
    if (!archive->OpenFile(path)) return nullptr;  // the archive reader logged why
    auto bundle = std::make_shared<AssetBundle>();
    bundle->m_Path = path;
    for (const auto& entry : archive->Entries()) {
        if (entry.isDirectory || entry.isLink) continue;
        const std::string assetPath = AssetPathOfEntry(entry.name);
        if (assetPath.empty()) continue;
        bundle->m_AssetPaths.push_back(assetPath);
        // The first entry of a name wins, as the list keeps the first asset of a name.
        bundle->m_EntryByKey.emplace(ToLowerAscii(assetPath), entry.name);
        bundle->m_EntryByKey.emplace(AssetNameOfEntry(entry.name), entry.name);
    }
    bundle->m_Archive = std::move(archive);
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const { return m_AssetPaths; }

const std::string* AssetBundle::EntryOf(const std::string& assetName) const {
    // After Unload the index is still filled, so this test keeps callers from reaching a null
    // archive. The returned pointer refers into the index and lives as long as the bundle.
    if (!m_Archive) return nullptr;
    auto it = m_EntryByKey.find(ToLowerAscii(assetName));
    return it == m_EntryByKey.end() ? nullptr : &it->second;
}

bool AssetBundle::Contains(const std::string& assetName) const { return EntryOf(assetName) != nullptr; }

std::optional<std::string> AssetBundle::ReadAsset(const std::string& assetName) const {
    const std::string* entry = EntryOf(assetName);
    if (!entry) return std::nullopt;
    auto bytes = m_Archive->Read(*entry);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

engine::AnyResource AssetBundle::LoadAsset(const std::string& assetName) const {
    const std::string* entry = EntryOf(assetName);
    if (!entry) return {};
    auto content = ReadAsset(assetName);
    if (!content) return {};
    // Decode gets the entry name, since the asset name has lost the suffix that tells the resource
    // kind.
    return engine::Resources::Decode(*entry, std::move(*content));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    m_UnloadedAll = unloadAllLoadedObjects;
    if (m_Archive) m_Archive->Close();
    m_Archive.reset();
}

}  // namespace vantor
