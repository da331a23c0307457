#pragma once
// The packaged resource lists: which asset bundles exist (with dependencies, digest, build time
// and size) and which named assets live in which bundle.
//
// One list file, "asset_bundle_config.txt", describes one group of bundles (an
// AssetDataPackage); despite its extension it is a binary object graph (SerializeNrbf.h) of the
// classes "Vantor.AssetDataPackage+SerializeData", "Vantor.ABUnit" and "Vantor.AssetData". At
// start-up every packaged and downloaded list is merged into the global AssetDataTable; the
// resource factory asks it whether a name is a bundle, a bundle asset or a bundle scene.
//
// Lists may be downloaded, so reading one is strict: the graph must follow the layout exactly,
// and every bundle name and dependency must be a safe relative name (SafePath.h), since bundle
// names become file paths. A list that breaks either rule is refused whole.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/serialization/SerializeNrbf.h"

namespace vantor {

// The file name of a resource list.
inline constexpr const char* kAssetBundleConfigFile = "asset_bundle_config.txt";

// One bundle.
class ABUnit {
public:
    ABUnit() = default;
    // An empty dependency list is stored as none.
    ABUnit(std::string name, std::vector<std::string> depends, std::string md5, int32_t fileSize, int64_t buildTime);

    std::string abName;                                   // relative to the bundle folder "Assets/"
    std::optional<std::vector<std::string>> abDepends;    // names of the bundles this one needs
    std::string md5;                                      // digest of the bundle file, compared as text
    int64_t buildTime = 0;                                // ticks
    int32_t fileSize = 0;                                 // bytes

    // "ABName:{name}<{md5}>-<{buildTime}>-<{size}B>" and " #:{dependency}" for each dependency.
    std::string ToString() const;
    bool operator==(const ABUnit&) const = default;
};

// One named asset. The type is an eResType value: 0 bundle, 1 bundle asset, 2 bundle scene.
class AssetData {
public:
    AssetData() = default;
    AssetData(std::string name, int32_t index, int16_t type)
        : m_AssetName(std::move(name)), m_AbIndex(index), m_AssetType(type) {}

    const std::string& assetName() const { return m_AssetName; }
    int32_t assetBundleIndex() const { return m_AbIndex; }
    int16_t assetType() const { return m_AssetType; }
    bool operator==(const AssetData&) const = default;

private:
    std::string m_AssetName;
    int32_t m_AbIndex = 0;
    int16_t m_AssetType = 0;
};

// One list file: one group of bundles.
class AssetDataPackage {
public:
    // The stored form, field for field the classes of the file.
    struct SerializeData {
        std::string m_Key;
        std::optional<std::vector<ABUnit>> m_ABUnitArray;
        std::optional<std::vector<std::optional<AssetData>>> m_AssetDataArray;  // elements may be null
        int64_t m_BuildTime = 0;
        bool operator==(const SerializeData&) const = default;
    };

    AssetDataPackage() = default;
    AssetDataPackage(std::string key, std::string exportPath, int64_t buildTime)
        : m_Key(std::move(key)), m_BuildTime(buildTime), m_ExportPath(std::move(exportPath)) {}

    const std::string& key() const { return m_Key; }
    int64_t buildTime() const { return m_BuildTime; }
    const std::string& exportPath() const { return m_ExportPath; }
    const std::string& folderPath() const { return m_FolderPath; }

    // Appends a bundle and its own asset entry (type 0); returns its index. -1 for an empty
    // name; the existing index when an asset entry of that name exists already.
    int AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends, const std::string& md5,
                           int32_t fileSize, int64_t buildTime);
    // Adds an entry under its lower-cased name; false (logged) when that name is taken.
    bool AddAssetData(const AssetData& data);

    // The entry of the lower-cased name, or null.
    const AssetData* GetAssetData(const std::string& name) const;
    // The bundle of the asset's entry, or null.
    const ABUnit* GetABUnit(const std::string& assetName) const;
    const std::vector<ABUnit>& GetAllABUnit() const { return m_ABUnitArray; }
    // The first bundle named exactly `name`; -1 (warning) when none is.
    int GetAssetBundleIndex(const std::string& name) const;
    // The bundle name at `index`, when the map has an entry named exactly `assetName` (not
    // lower-cased here).
    bool GetAssetBundleName(const std::string& assetName, int index, std::string& name) const;
    bool GetAssetBundlePath(const std::string& assetName, std::string& path) const;
    bool GetAssetBundleDepends(const std::string& abName, std::optional<std::vector<std::string>>& depends) const;

    // Replaces the content from a list file read through the file manager. On a failure
    // (logged) the content stays.
    void LoadFromFile(const std::string& path);
    void SetSerizlizeData(const SerializeData* data);
    SerializeData GetSerializeData() const;
    // Writes "{outFolder}{exportPath}/asset_bundle_config.txt".
    bool Save(const std::string& outFolder) const;
    void Reset();
    void Dump() const;

    // The layout of the file, the strict reader and the writer.
    static const nrbf::Schema& ListSchema();
    static std::optional<SerializeData> ReadList(std::span<const uint8_t> bytes, std::string* why = nullptr);
    static std::optional<std::vector<uint8_t>> WriteList(const SerializeData& data, std::string* why = nullptr);

    // A bundle name's group: its first path segment, or, under a folder named "i18res" or
    // "subres", that folder's prefix and the sub-folder in brackets ("ui/i18res/en/panel" is
    // in "ui/i18res/[en]", exported to "ui/i18res/en"). False when the name has no group.
    static bool GetPackageKeyFromABName(const std::string& name, std::string& key, std::string& exportPath);

private:
    friend class AssetDataTable;
    const std::string* BundleNameAt(int index) const;
    ABUnit* MutableABUnit(const std::string& assetName);

    std::string m_Key;
    int64_t m_BuildTime = 0;
    std::string m_ExportPath;
    std::string m_FolderPath;
    std::vector<ABUnit> m_ABUnitArray;
    // The asset map in insertion order (the stored array's order) with its index.
    bool m_HasMap = false;
    std::vector<AssetData> m_AssetDataList;
    std::unordered_map<std::string, size_t> m_AssetDataMap;
};

// Every loaded list. The global one (S()) answers the resource layer; plain instances serve
// as temporary tables (the downloaded state, a remote list).
class AssetDataTable {
public:
    static AssetDataTable& S();
    static AssetDataTable& ResetInstance();  // tests

    const std::vector<std::shared_ptr<AssetDataPackage>>& allAssetDataPackages() const { return m_AllAssetDataPackages; }
    const std::vector<std::shared_ptr<AssetDataPackage>>& activeAssetDataPackages() const { return m_ActiveAssetDataPackages; }

    // Loads a list file and merges it: a package of the same key stays when the new one is
    // older; otherwise the new one replaces it.
    void LoadPackageFromFile(const std::string& path);
    // Makes every package active except language groups ("i18res") of another language.
    void SwitchLanguage(const std::string& key);
    void Reset();

    // Adds a bundle to its group's package, creating the package when needed (build time now).
    int AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends, const std::string& md5,
                           int32_t fileSize, int64_t buildTime, AssetDataPackage** package = nullptr);
    bool AddAssetData(const std::string& key, const AssetData& data);

    // Over the active packages, the last loaded first.
    const AssetData* GetAssetData(const std::string& name) const;
    std::optional<std::string> GetAssetBundleName(const std::string& assetName, int index) const;
    std::optional<std::string> GetAssetBundlePath(const std::string& assetName) const;
    std::optional<std::vector<std::string>> GetAllDependenciesByUrl(const std::string& url) const;

    // Over all packages, the last loaded first.
    AssetDataPackage* GetAssetDataPackage(const std::string& key) const;
    const ABUnit* GetABUnit(const std::string& name) const;
    std::vector<ABUnit> GetAllABUnit() const;
    // Gives the bundle of that name (as GetABUnit finds it) a new digest, size and build time;
    // false when no package has it.
    bool ModifyABUnit(const std::string& name, const std::string& md5, int32_t fileSize, int64_t buildTime);

    void Save(const std::string& outFolder) const;
    void Dump() const;

private:
    void Merge(std::shared_ptr<AssetDataPackage> package);

    std::vector<std::shared_ptr<AssetDataPackage>> m_ActiveAssetDataPackages;
    std::vector<std::shared_ptr<AssetDataPackage>> m_AllAssetDataPackages;
};

namespace ABUnitHelper {
// The bundles of `newTable` that are newer than their copies in `oldTable` (digest differs and
// the old build time is earlier), plus, with addNew, those `oldTable` lacks; visited from the
// last bundle to the first. None when either table is missing.
std::optional<std::vector<ABUnit>> CalculateLateList(const AssetDataTable* oldTable, const AssetDataTable* newTable,
                                                     bool addNew);
}  // namespace ABUnitHelper

}  // namespace vantor
