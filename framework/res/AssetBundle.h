#pragma once
// An asset bundle as this engine stores one: a zip archive of resource files in the packaged
// resources' own formats ("GamingPanel.prefab.json", "icons.sprite.json", ...), read through the
// engine's archive reader. An entry's asset path is its path up to the first '.' of its file
// name ("panels/GamingPanel"); its asset name is the last segment of that path, compared without
// letter case, which is how the resource lists name it ("gamingpanel"). Assets are decoded by
// the resource kind of their file suffix when they are loaded. See framework/res/README.md.
//
// Nothing is extracted: entries are read in memory, and links stored in the archive are never
// read. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/archive/ZipArchive.h"
#include "engine/resources/Resources.h"

namespace vantor {

class AssetBundle {
public:
    // The bundle file at `path`; null (one log line) when it is missing or not an archive.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);

    // The lower-cased asset name of an entry name ("ui/GamingPanel.prefab.json" gives
    // "gamingpanel"); empty for a folder or a name that has none.
    static std::string AssetNameOfEntry(const std::string& entryName);
    // The asset path of an entry name ("ui/GamingPanel.prefab.json" gives "ui/GamingPanel").
    static std::string AssetPathOfEntry(const std::string& entryName);

    const std::string& path() const { return m_Path; }
    bool isLoaded() const { return m_Archive != nullptr; }
    // The asset paths, in archive order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(const std::string& assetName) const;
    // The asset named `assetName` (its asset name or asset path, any letter case), decoded;
    // empty when the bundle has no such asset or its content is not usable (logged).
    engine::AnyResource LoadAsset(const std::string& assetName) const;
    // The raw content of the asset's file.
    std::optional<std::string> ReadAsset(const std::string& assetName) const;
    // Closes the archive. Whether the assets loaded from it go too is for the caller (the
    // resource registry) to carry out; the flag is kept for it.
    void Unload(bool unloadAllLoadedObjects);
    bool unloadedAllObjects() const { return m_UnloadedAll; }

private:
    const std::string* EntryOf(const std::string& assetName) const;

    std::string m_Path;
    std::unique_ptr<engine::ZipArchive> m_Archive;
    std::vector<std::string> m_AssetPaths;
    std::unordered_map<std::string, std::string> m_EntryByKey;  // lower-cased asset name or path -> entry
    bool m_UnloadedAll = false;
};

}  // namespace vantor
