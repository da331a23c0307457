/*
 * Keeps the lists that tell which asset bundle holds an asset, and reads, merges, searches and
 * writes them. A list file passes through nrbf::Read and FromNode into plain SerializeData, from
 * which a package builds its bundle array and its name index; saving takes the reverse path
 * through ToNode. AssetDataTable holds its packages in one full list, and those chosen for the
 * current language in a second, active list. Loading fills only the first, so SwitchLanguage has
 * to run afterwards before asset lookups reach the new package. Bundle lookups through GetABUnit
 * and the editing methods use the full list.
 */
#include "framework/res/AssetDataTable.h"

#include <algorithm>

#include "engine/fs/File.h"
#include "engine/time/WallClock.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/core/serialization/SerializeHelper.h"
#include "framework/res/FileMgr.h"
#include "framework/res/ProjectPathConfig.h"
#include "framework/res/ResLog.h"
#include "framework/res/SafePath.h"

namespace vantor {

namespace {

using nrbf::MemberType;
using nrbf::Node;
using nrbf::PrimitiveType;

constexpr const char* kPackageClass = "Vantor.AssetDataPackage+SerializeData";
constexpr const char* kUnitClass = "Vantor.ABUnit";
constexpr const char* kAssetClass = "Vantor.AssetData";

// Reads of the members of a class node that the schema has already checked.
std::string StringOf(const Node* n) { return n && n->kind == Node::Kind::String ? n->text : std::string(); }
int64_t IntOf(const Node* n) { return n && n->kind == Node::Kind::Primitive ? n->i : 0; }

// Builds one bundle record or refuses it. One bad name makes FromNode give up the whole list,
// because bundle names are later joined to a folder path in GetAssetBundlePath.
std::optional<ABUnit> UnitFromNode(const Node& n, std::string* why) {
    ABUnit u;
    u.abName = StringOf(n.Member("abName"));
    if (!SafePath::IsSafeRelativeName(u.abName)) {
        if (why) *why = "bundle name \"" + u.abName + "\" is not a safe relative name";
        return std::nullopt;
    }
    // A null array stays "no list" and an empty array becomes an empty list, so UnitToNode can
    // write back the same form.
    if (const Node* d = n.Member("abDepends"); d && !d->isNull()) {
        std::vector<std::string> depends;
        for (const Node& e : d->items) {
            const std::string name = StringOf(&e);
            if (e.isNull() || !SafePath::IsSafeRelativeName(name)) {
                if (why) *why = "a dependency of \"" + u.abName + "\" is not a safe relative name";
                return std::nullopt;
            }
            depends.push_back(name);
        }
        u.abDepends = std::move(depends);
    }
    u.md5 = StringOf(n.Member("md5"));
    u.buildTime = IntOf(n.Member("buildTime"));
    u.fileSize = static_cast<int32_t>(IntOf(n.Member("fileSize")));
    return u;
}

Node UnitToNode(const ABUnit& u) {
    Node depends = Node::Null();
    if (u.abDepends) {
        std::vector<Node> names;
        for (const auto& d : *u.abDepends) names.push_back(Node::String(d));
        depends = Node::StringArray(std::move(names));
    }
    return Node::Class(kUnitClass, {{"abName", Node::String(u.abName)},
                                    {"abDepends", std::move(depends)},
                                    {"md5", Node::String(u.md5)},
                                    {"buildTime", Node::Int64(u.buildTime)},
                                    {"fileSize", Node::Int32(u.fileSize)}});
}

std::optional<AssetDataPackage::SerializeData> FromNode(const Node& root, std::string* why) {
    AssetDataPackage::SerializeData data;
    data.m_Key = StringOf(root.Member("m_Key"));
    data.m_BuildTime = IntOf(root.Member("m_BuildTime"));
    if (const Node* units = root.Member("m_ABUnitArray"); units && !units->isNull()) {
        std::vector<ABUnit> list;
        for (const Node& e : units->items) {
            // An asset refers to its bundle by position in this array, so leaving out a null entry
            // would shift the later ones. With A, null, B, index 2 means B, but it would point
            // past the end of a list of two.
            if (e.isNull()) {
                if (why) *why = "a bundle entry is null";
                return std::nullopt;
            }
            auto u = UnitFromNode(e, why);
            if (!u) return std::nullopt;
            list.push_back(std::move(*u));
        }
        data.m_ABUnitArray = std::move(list);
    }
    if (const Node* assets = root.Member("m_AssetDataArray"); assets && !assets->isNull()) {
        std::vector<std::optional<AssetData>> list;
        for (const Node& e : assets->items) {
            if (e.isNull()) {
                // A null asset is kept as an empty slot, so ToNode writes it back in the same
                // place. SetSerizlizeData skips such slots.
                list.emplace_back();
                continue;
            }
            list.emplace_back(AssetData(StringOf(e.Member("m_AssetName")), static_cast<int32_t>(IntOf(e.Member("m_AbIndex"))),
                                        static_cast<int16_t>(IntOf(e.Member("m_AssetType")))));
        }
        data.m_AssetDataArray = std::move(list);
    }
    return data;
}

Node ToNode(const AssetDataPackage::SerializeData& data) {
    Node units = Node::Null();
    if (data.m_ABUnitArray) {
        std::vector<Node> list;
        for (const auto& u : *data.m_ABUnitArray) list.push_back(UnitToNode(u));
        units = Node::ClassArray(kUnitClass, std::move(list));
    }
    Node assets = Node::Null();
    if (data.m_AssetDataArray) {
        std::vector<Node> list;
        for (const auto& a : *data.m_AssetDataArray) {
            if (!a) {
                list.push_back(Node::Null());
                continue;
            }
            list.push_back(Node::Class(kAssetClass, {{"m_AssetName", Node::String(a->assetName())},
                                                     {"m_AbIndex", Node::Int32(a->assetBundleIndex())},
                                                     {"m_AssetType", Node::Int16(a->assetType())}}));
        }
        assets = Node::ClassArray(kAssetClass, std::move(list));
    }
    return Node::Class(kPackageClass, {{"m_Key", Node::String(data.m_Key)},
                                       {"m_ABUnitArray", std::move(units)},
                                       {"m_AssetDataArray", std::move(assets)},
                                       {"m_BuildTime", Node::Int64(data.m_BuildTime)}});
}

// A list file read through the file manager; none, with the error line, when it cannot be
// opened, is not a list, or names an unsafe bundle.
std::optional<AssetDataPackage::SerializeData> ReadListFile(const std::string& path) {
    auto stream = FileMgr::S().OpenReadStream(path);
    if (!stream) {
        reslog::Error("Failed Deserialize AssetDataTable:" + path);
        return std::nullopt;
    }
    // istreambuf_iterator takes the raw characters, where a formatted read would skip whitespace
    // bytes in the binary data. The extra parentheses stop the line from being parsed as a
    // function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
    std::string why;
    auto node = nrbf::Read(bytes, AssetDataPackage::ListSchema(), &why);
    if (!node) {
        reslog::Error("Failed Deserialize AssetDataTable:" + path + " (" + why + ")");
        return std::nullopt;
    }
    auto data = FromNode(*node, &why);
    if (!data) reslog::Error("Failed Load AssetDataTable:" + path + " (" + why + ")");
    return data;
}

std::string ListFileName() { return ProjectPathConfig::SOrDefault().abConfigfileName(); }

}  // namespace

// ---- ABUnit ---------------------------------------------------------------------------------

ABUnit::ABUnit(std::string name, std::vector<std::string> depends, std::string md5_, int32_t fileSize_, int64_t buildTime_)
    : abName(std::move(name)), md5(std::move(md5_)), buildTime(buildTime_), fileSize(fileSize_) {
    if (!depends.empty()) abDepends = std::move(depends);
}

std::string ABUnit::ToString() const {
    std::string s = "ABName:" + abName + "<" + md5 + ">-<" + std::to_string(buildTime) + ">-<" + std::to_string(fileSize) + "B>";
    if (abDepends)
        for (const auto& d : *abDepends) s += " #:" + d;
    return s;
}

// ---- AssetDataPackage -----------------------------------------------------------------------

const nrbf::Schema& AssetDataPackage::ListSchema() {
    static const nrbf::Schema schema = [] {
        nrbf::Schema s;
        s.libraryName = "GinRummy, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
        s.rootClass = kPackageClass;
        s.classes = {
            {kPackageClass,
             {{"m_Key", MemberType::String()},
              {"m_ABUnitArray", MemberType::ClassArray(kUnitClass)},
              {"m_AssetDataArray", MemberType::ClassArray(kAssetClass)},
              {"m_BuildTime", MemberType::Of(PrimitiveType::Int64)}}},
            {kUnitClass,
             {{"abName", MemberType::String()},
              {"abDepends", MemberType::StringArray()},
              {"md5", MemberType::String()},
              {"buildTime", MemberType::Of(PrimitiveType::Int64)},
              {"fileSize", MemberType::Of(PrimitiveType::Int32)}}},
            {kAssetClass,
             {{"m_AssetName", MemberType::String()},
              {"m_AbIndex", MemberType::Of(PrimitiveType::Int32)},
              {"m_AssetType", MemberType::Of(PrimitiveType::Int16)}}},
        };
        return s;
    }();
    return schema;
}

std::optional<AssetDataPackage::SerializeData> AssetDataPackage::ReadList(std::span<const uint8_t> bytes, std::string* why) {
    auto node = nrbf::Read(bytes, ListSchema(), why);
    if (!node) return std::nullopt;
    return FromNode(*node, why);
}

std::optional<std::vector<uint8_t>> AssetDataPackage::WriteList(const SerializeData& data, std::string* why) {
    return nrbf::Write(ToNode(data), ListSchema(), why);
}

// Derives a bundle's group from its name. "ui/a.ab" gives "ui" as key and export path;
// "game/subres/slots/a.ab" gives key "game/subres/[slots]" and export path "game/subres/slots"; a
// name without a slash is its own group. The brackets form the tag that SwitchLanguage looks for.
// The result is false for an empty name, and for one that starts with a slash unless the folder
// rule matches.
bool AssetDataPackage::GetPackageKeyFromABName(const std::string& name, std::string& key, std::string& exportPath) {
    const size_t first = name.find('/');
    if (first == std::string::npos) {
        if (name.empty()) return false;
        key = exportPath = name;
        return true;
    }
    // A language or sub-resource folder: one group per sub-folder below it.
    for (const char* folder : {"i18res", "subres"}) {
        const std::string marker = std::string("/") + folder + "/";
        size_t at = std::string::npos;
        if (name.compare(0, marker.size() - 1, marker.substr(1)) == 0) at = 0;  // the name starts with the folder
        else if (const size_t p = name.find(marker); p != std::string::npos) at = p + 1;
        if (at == std::string::npos) continue;
        // For "i18res/en/a.ab", `at` is 0 and the marker has 8 characters, so the prefix ends at
        // 7, the next slash is at 9, and the sub-folder is "en".
        const size_t prefixEnd = at + marker.size() - 1;  // just after the folder's "/"
        const size_t subEnd = name.find('/', prefixEnd);
        if (subEnd == std::string::npos || subEnd == prefixEnd) continue;  // not inside a sub-folder
        const std::string prefix = name.substr(0, prefixEnd);
        const std::string sub = name.substr(prefixEnd, subEnd - prefixEnd);
        key = prefix + "[" + sub + "]";
        exportPath = prefix + sub;
        return true;
    }
    if (first == 0) return false;
    key = exportPath = name.substr(0, first);
    return true;
}

const std::string* AssetDataPackage::BundleNameAt(int index) const {
    if (index < 0 || index >= static_cast<int>(m_ABUnitArray.size())) return nullptr;
    return &m_ABUnitArray[static_cast<size_t>(index)].abName;
}

// Registers a bundle once and also enters its name as an asset of type 0 that points to it. This
// entry is what lets GetABUnit, and the methods built on it, accept a bundle name as well as an
// asset name. A known name, in any letter case, returns its present index and leaves the stored
// md5, size and build time alone; ModifyABUnit changes those.
int AssetDataPackage::AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                         const std::string& md5, int32_t fileSize, int64_t buildTime) {
    if (name.empty()) return -1;
    if (const AssetData* existing = GetAssetData(name)) return existing->assetBundleIndex();
    const int index = static_cast<int>(m_ABUnitArray.size());
    m_ABUnitArray.emplace_back(name, depends, md5, fileSize, buildTime);
    AddAssetData(AssetData(name, index, 0));
    return index;
}

// Adds an asset under its lower-cased name. The first one wins; a second of the same name is
// logged and gives false. The asset list keeps insertion order and the original spelling, while
// the map holds positions in it, since positions survive the vector's growth and pointers would
// not.
bool AssetDataPackage::AddAssetData(const AssetData& data) {
    m_HasMap = true;
    const std::string key = ToLowerAscii(data.assetName());
    if (!key.empty() && key.back() == ' ') reslog::Error("Asset Name Is InValid:" + key);
    if (auto it = m_AssetDataMap.find(key); it != m_AssetDataMap.end()) {
        const AssetData& old = m_AssetDataList[it->second];
        const std::string* oldAB = BundleNameAt(old.assetBundleIndex());
        const std::string* newAB = BundleNameAt(data.assetBundleIndex());
        const std::string oldName = oldAB ? *oldAB : std::string();
        const std::string message = "Already Add AssetData :" + data.assetName() + " \n OldAB:" + oldName +
                                    "      NewAB:" + (newAB ? *newAB : std::string());
        // A repeat is logged as a warning instead of an error when its name ends in "spritesdata"
        // or the earlier bundle's name contains "anim". The new asset is turned away in both
        // cases.
        if (data.assetName().ends_with("spritesdata") || oldName.find("anim") != std::string::npos) reslog::Warning(message);
        else reslog::Error(message);
        return false;
    }
    m_AssetDataMap.emplace(key, m_AssetDataList.size());
    m_AssetDataList.push_back(data);
    return true;
}

// The pointer leads into the asset list, so it holds only until the next AddAssetData,
// SetSerizlizeData or Reset.
const AssetData* AssetDataPackage::GetAssetData(const std::string& name) const {
    if (!m_HasMap) return nullptr;
    auto it = m_AssetDataMap.find(ToLowerAscii(name));
    return it == m_AssetDataMap.end() ? nullptr : &m_AssetDataList[it->second];
}

const ABUnit* AssetDataPackage::GetABUnit(const std::string& assetName) const {
    const AssetData* data = GetAssetData(assetName);
    if (!data) return nullptr;
    // The index may come straight from a list file, and AddAssetData does not check it against the
    // bundle array, so the range is tested here.
    const int index = data->assetBundleIndex();
    if (index < 0 || index >= static_cast<int>(m_ABUnitArray.size())) return nullptr;
    return &m_ABUnitArray[static_cast<size_t>(index)];
}

ABUnit* AssetDataPackage::MutableABUnit(const std::string& assetName) {
    // The cast is valid because this method runs on a non-const package, so the unit behind the
    // pointer is not const either. Changing abName through it would leave the name index behind.
    return const_cast<ABUnit*>(GetABUnit(assetName));
}

int AssetDataPackage::GetAssetBundleIndex(const std::string& name) const {
    for (size_t i = 0; i < m_ABUnitArray.size(); ++i)
        if (m_ABUnitArray[i].abName == name) return static_cast<int>(i);
    reslog::Warning("Failed Find AssetBundleIndex By Name:" + name);
    return -1;
}

bool AssetDataPackage::GetAssetBundleName(const std::string& assetName, int index, std::string& name) const {
    const std::string* bundle = BundleNameAt(index);
    if (!bundle || !m_HasMap || m_AssetDataMap.find(assetName) == m_AssetDataMap.end()) return false;
    name = *bundle;
    return true;
}

bool AssetDataPackage::GetAssetBundlePath(const std::string& assetName, std::string& path) const {
    const ABUnit* unit = GetABUnit(assetName);
    if (!unit) return false;
    path = m_FolderPath + unit->abName;
    return true;
}

// True means the bundle is known; `depends` is then still empty if it has no dependency list. On
// false, `depends` is left as it was.
bool AssetDataPackage::GetAssetBundleDepends(const std::string& abName,
                                             std::optional<std::vector<std::string>>& depends) const {
    const ABUnit* unit = GetABUnit(abName);
    if (!unit) return false;
    depends = unit->abDepends;
    return true;
}

void AssetDataPackage::LoadFromFile(const std::string& path) {
    auto data = ReadListFile(path);
    if (!data) return;
    // Reset comes only after a successful read, so a bad file leaves the present content in place.
    // It is needed because SetSerizlizeData adds to the asset list instead of replacing it.
    Reset();
    SetSerizlizeData(&*data);
}

void AssetDataPackage::SetSerizlizeData(const SerializeData* data) {
    if (!data) return;
    m_Key = data->m_Key;
    m_BuildTime = data->m_BuildTime;
    // Bundles go in before assets because AddAssetData looks up their names for its duplicate
    // message. A null array becomes an empty one.
    m_ABUnitArray = data->m_ABUnitArray.value_or(std::vector<ABUnit>());
    if (data->m_AssetDataArray) {
        m_HasMap = true;
        for (const auto& a : *data->m_AssetDataArray)
            if (a) AddAssetData(*a);
    }
}

AssetDataPackage::SerializeData AssetDataPackage::GetSerializeData() const {
    SerializeData data;
    data.m_Key = m_Key;
    data.m_BuildTime = m_BuildTime;
    data.m_ABUnitArray = m_ABUnitArray;
    if (m_HasMap) data.m_AssetDataArray = std::vector<std::optional<AssetData>>(m_AssetDataList.begin(), m_AssetDataList.end());
    return data;
}

// Writes the list below outFolder + m_ExportPath: "out/" and "ui" give the folder "out/ui". No
// slash is added between the two, so outFolder has to end with one. The list file name does not
// depend on the package, so it is the export path that keeps packages apart.
bool AssetDataPackage::Save(const std::string& outFolder) const {
    const std::string folder = outFolder + m_ExportPath;
    const std::string path = folder + "/" + ListFileName();
    std::string why;
    const Node root = ToNode(GetSerializeData());
    if (!engine::fs::CreateDirectories(folder) || !SerializeHelper::SerializeBinary(path, &root, ListSchema(), &why)) {
        reslog::Error("Failed Save AssetDataTable:" + path);
        return false;
    }
    reslog::Info("Success Save AssetDataTable:" + path);
    return true;
}

// Empties the three containers together, because the map's positions mean nothing without the
// list. Key and build time stay.
void AssetDataPackage::Reset() {
    m_ABUnitArray.clear();
    m_AssetDataList.clear();
    m_AssetDataMap.clear();
}

void AssetDataPackage::Dump() const {
    std::string s = "#DUMP AssetDataGroup :" + m_Key;
    if (!m_ABUnitArray.empty()) {
        s += "\n #DUMP AssetBundleNameArray BEGIN";
        for (const auto& u : m_ABUnitArray) s += "\n" + u.ToString();
        s += "\n #DUMP AssetBundleNameArray END";
    }
    if (m_HasMap) {
        s += "\n #DUMP AssetBundleNameArray BEGIN";
        for (const auto& a : m_AssetDataList) s += "\n" + ToLowerAscii(a.assetName());
        s += "\n #DUMP AssetBundleNameArray END";
    }
    s += "\n#DUMP AssetDataGroup END";
    reslog::Info(s);
}

// ---- AssetDataTable -------------------------------------------------------------------------

namespace {
AssetDataTable*& GlobalTable() {
    static AssetDataTable* table = new AssetDataTable();  // lives for the whole run
    return table;
}
}  // namespace

AssetDataTable& AssetDataTable::S() { return *GlobalTable(); }

AssetDataTable& AssetDataTable::ResetInstance() {
    // The table is emptied in place, so references obtained earlier from S() remain valid.
    GlobalTable()->Reset();
    return *GlobalTable();
}

void AssetDataTable::LoadPackageFromFile(const std::string& path) {
    if (path.empty()) return;
    auto data = ReadListFile(path);
    if (!data) return;
    auto package = std::make_shared<AssetDataPackage>();
    package->SetSerizlizeData(&*data);
    package->m_FolderPath = path;
    Merge(std::move(package));
}

// Adds a package, replacing the one with the same key unless that one has a later build time. With
// 100 present, 90 is dropped, while 100 or 120 takes its place. The new package enters only the
// full list and the replaced one also leaves the active list, so the group is out of asset lookups
// until SwitchLanguage runs.
void AssetDataTable::Merge(std::shared_ptr<AssetDataPackage> package) {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        if ((*it)->key() != package->key()) continue;
        if (package->buildTime() < (*it)->buildTime()) return;  // an older list of the same group
        const std::shared_ptr<AssetDataPackage> old = *it;
        // A reverse iterator's base() lies one element further on, hence the step by next(). The
        // erase invalidates `it`, so the loop must end after this match.
        m_AllAssetDataPackages.erase(std::next(it).base());
        std::erase(m_ActiveAssetDataPackages, old);
        break;
    }
    m_AllAssetDataPackages.push_back(std::move(package));
}

// Rebuilds the active list. Packages whose key lacks "i18res" are kept for any language; for "en",
// "i18res/[en]" is kept and "i18res/[de]" left out. The walk goes from the last package added to
// the first, and active lookups walk the result from its back, so they meet the first one added
// before the others.
void AssetDataTable::SwitchLanguage(const std::string& key) {
    m_ActiveAssetDataPackages.clear();
    // The brackets keep a short key from matching part of a longer one: "[en]" is not found in
    // "[en_us]".
    const std::string tag = "[" + key + "]";
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        const std::string& k = (*it)->key();
        if (k.find("i18res") != std::string::npos && k.find(tag) == std::string::npos) continue;
        m_ActiveAssetDataPackages.push_back(*it);
    }
    reslog::Info("AssetDataTable Switch 2 Language:" + key);
}

void AssetDataTable::Reset() {
    // Packages are held by shared pointers, so each is emptied as well; dropping the pointers
    // alone would leave the content to other holders.
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) (*it)->Reset();
    m_AllAssetDataPackages.clear();
    m_ActiveAssetDataPackages.clear();
}

// Finds the bundle's group from its name, creates it with the current time on first use, and lets
// the package register the bundle. A name that gives no group returns -1. When `package` is given,
// it receives the group even if the bundle was already known. A created group joins only the full
// list.
int AssetDataTable::AddAssetBundleName(const std::string& name, const std::vector<std::string>& depends,
                                       const std::string& md5, int32_t fileSize, int64_t buildTime,
                                       AssetDataPackage** package) {
    if (package) *package = nullptr;
    std::string key, exportPath;
    if (name.empty() || !AssetDataPackage::GetPackageKeyFromABName(name, key, exportPath)) return -1;
    AssetDataPackage* group = GetAssetDataPackage(key);
    if (!group) {
        auto created = std::make_shared<AssetDataPackage>(key, exportPath, engine::WallClock::Now().Ticks());
        group = created.get();
        m_AllAssetDataPackages.push_back(std::move(created));
        reslog::Info("#Create Config Group:" + key);
    }
    if (package) *package = group;
    return group->AddAssetBundleName(name, depends, md5, fileSize, buildTime);
}

bool AssetDataTable::AddAssetData(const std::string& key, const AssetData& data) {
    AssetDataPackage* group = GetAssetDataPackage(key);
    if (!group) {
        reslog::Error("Not Find Group:" + key);
        return false;
    }
    return group->AddAssetData(data);
}

// Searches the active packages only and stops at the first hit, so an asset listed just for
// another language is not found.
const AssetData* AssetDataTable::GetAssetData(const std::string& name) const {
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it)
        if (const AssetData* data = (*it)->GetAssetData(name)) return data;
    return nullptr;
}

std::optional<std::string> AssetDataTable::GetAssetBundleName(const std::string& assetName, int index) const {
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        std::string name;
        if ((*it)->GetAssetBundleName(assetName, index, name)) return name;
    }
    reslog::Warning("Failed GetAssetBundleName : " + assetName + " - Index:" + std::to_string(index));
    return std::nullopt;
}

std::optional<std::string> AssetDataTable::GetAssetBundlePath(const std::string& assetName) const {
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        std::string path;
        if ((*it)->GetAssetBundlePath(assetName, path)) return path;
    }
    reslog::Warning("Failed GetAssetBundlePath : " + assetName);
    return std::nullopt;
}

// The first active package that knows the bundle ends the search, even when its dependency list is
// absent. An empty result can thus mean either no dependency list or an unknown bundle.
std::optional<std::vector<std::string>> AssetDataTable::GetAllDependenciesByUrl(const std::string& url) const {
    const std::string name = ProjectPathConfig::SOrDefault().AssetBundleUrl2Name(url);
    for (auto it = m_ActiveAssetDataPackages.rbegin(); it != m_ActiveAssetDataPackages.rend(); ++it) {
        std::optional<std::vector<std::string>> depends;
        if ((*it)->GetAssetBundleDepends(name, depends)) return depends;
    }
    return std::nullopt;
}

AssetDataPackage* AssetDataTable::GetAssetDataPackage(const std::string& key) const {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
        if ((*it)->key() == key) return it->get();
    return nullptr;
}

const ABUnit* AssetDataTable::GetABUnit(const std::string& name) const {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
        if (const ABUnit* unit = (*it)->GetABUnit(name)) return unit;
    return nullptr;
}

// Changes the first match, going from the last package added to the first, and leaves equal names
// in other packages alone. Name and dependencies stay, so the name index needs no update.
bool AssetDataTable::ModifyABUnit(const std::string& name, const std::string& md5, int32_t fileSize, int64_t buildTime) {
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it) {
        if (ABUnit* unit = (*it)->MutableABUnit(name)) {
            unit->md5 = md5;
            unit->fileSize = fileSize;
            unit->buildTime = buildTime;
            return true;
        }
    }
    return false;
}

std::vector<ABUnit> AssetDataTable::GetAllABUnit() const {
    std::vector<ABUnit> out;
    for (auto it = m_AllAssetDataPackages.rbegin(); it != m_AllAssetDataPackages.rend(); ++it)
        out.insert(out.end(), (*it)->GetAllABUnit().begin(), (*it)->GetAllABUnit().end());
    return out;
}

void AssetDataTable::Save(const std::string& outFolder) const {
    for (const auto& p : m_AllAssetDataPackages) p->Save(outFolder);
}

void AssetDataTable::Dump() const {
    reslog::Info("#DUMP AssetDataTable BEGIN");
    for (const auto& p : m_AllAssetDataPackages) p->Dump();
    reslog::Info("#DUMP AssetDataTable END");
}

// ---- ABUnitHelper ---------------------------------------------------------------------------

std::optional<std::vector<ABUnit>> ABUnitHelper::CalculateLateList(const AssetDataTable* oldTable,
                                                                    const AssetDataTable* newTable, bool addNew) {
    // No result differs from an empty list: the first means a table was not given, the second that
    // nothing is late.
    if (!oldTable || !newTable) return std::nullopt;
    std::vector<ABUnit> out;
    const std::vector<ABUnit> units = newTable->GetAllABUnit();
    // GetAllABUnit starts with the last package added, so walking backwards puts the first
    // package's bundles at the front, each package's own bundles running from last to first.
    for (auto it = units.rbegin(); it != units.rend(); ++it) {
        const ABUnit* old = oldTable->GetABUnit(it->abName);
        if (!old) {
            if (addNew) out.push_back(*it);
            continue;
        }
        // Both conditions must hold: with old md5 "a" at time 100, a new "b" at 200 is listed,
        // while "b" at 100 or "a" at 200 is not.
        if (old->md5 != it->md5 && old->buildTime < it->buildTime) out.push_back(*it);
    }
    return out;
}

}  // namespace vantor
