/*
 * Packs folders of resource files into uncompressed zip archives, the bundles, and writes a
 * resource list for each group of them. Pack works in phases: it sorts the files of its sources
 * into bundles, checks the bundle names, writes and digests the archives, and saves the lists
 * last. Problems are collected instead of ending the run at the first one. A problem in the first
 * two phases keeps all archives from being written, and one in the first three keeps all lists
 * from being written.
 */
#include "framework/res/BundlePacker.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "engine/fs/File.h"
#include "framework/core/crypto/EncryptUtil.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/res/AssetBundle.h"
#include "framework/res/AssetDataTable.h"
#include "framework/res/ResLog.h"
#include "framework/res/SafePath.h"

namespace vantor::BundlePacker {

namespace {

constexpr time_t kEntryTime = 946684800;  // 2000-01-01: bundles do not change when only the clock does

struct Bundle {
    std::string name;                                         // lower case
    std::vector<std::pair<std::string, std::string>> files;  // entry name, full path
};

// Writes the files into a zip archive at `path`, in the order given, with fixed times.
bool WriteZip(const std::string& path, const Bundle& bundle, std::string& why) {
    // The path holds a '/' because Pack refuses bundle names without a group folder before it
    // writes anything.
    engine::fs::CreateDirectories(path.substr(0, path.rfind('/')));
    int err = 0;
    // ZIP_TRUNCATE drops the entries of an archive already at this path, so files since removed
    // from the sources do not linger.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        why = "cannot create " + path;
        return false;
    }
    for (const auto& [fileName, full] : bundle.files) {
        std::vector<uint8_t> content;
        if (!engine::fs::ReadBytes(full, content)) {
            why = "cannot read " + full;
            zip_discard(z);
            return false;
        }
        // The extra byte keeps the request above zero for an empty file, where malloc may return
        // null. A copy is needed because libzip reads the data in zip_close, after content is
        // gone.
        void* copy = std::malloc(content.size() + 1);  // libzip frees it
        std::memcpy(copy, content.data(), content.size());
        zip_source_t* src = zip_source_buffer(z, copy, content.size(), 1);
        // Without an overwrite flag libzip refuses a second entry of the same name, so two files
        // that end up with one entry name make the pack fail.
        const zip_int64_t index = src ? zip_file_add(z, fileName.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive takes over the source only when the add succeeds.
            if (src) zip_source_free(src);
            why = "cannot add " + fileName + " to " + path;
            zip_discard(z);
            return false;
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), kEntryTime, 0);
        // Stored as they are: a panel is read on the main thread when it opens, and inflating
        // costs more time there than the space it saves (the application package is compressed
        // as a whole anyway).
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // The data is written here. A failed close leaves the handle open, so it still has to be
    // discarded.
    if (zip_close(z) != 0) {
        why = "cannot write " + path;
        zip_discard(z);
        return false;
    }
    return true;
}

}  // namespace

bool Pack(const std::string& sourceRoot, const std::string& outFolder, int64_t buildTime, std::string* error) {
    return Pack(std::vector<Source>{{sourceRoot, "", ""}}, outFolder, buildTime, error);
}

std::vector<Source> PackagedDataSources(const std::string& assetsFolder) {
    std::string root = assetsFolder;
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    const std::string panels = root + "/Resources/UI/Panels/";
    // For example, Resources/Sounds/Bgm/a.clip.json goes into bundle "audio/sounds/bgm" as entry
    // "Sounds/Bgm/a.clip.json", while a panel file keeps just its file name.
    return {
        {root + "/Bundles", "", ""},
        {panels + "Common", "ui/panels/common", ".prefab.json"},
        {panels + "GamePanel", "ui/panels/gamepanel", ".prefab.json"},
        {root + "/Resources/Sounds", "audio/sounds", ".clip.json", "Sounds"},
    };
}

bool Pack(const std::vector<Source>& sources, const std::string& outFolder, int64_t buildTime, std::string* error) {
    std::vector<std::string> problems;
    auto fail = [&](std::string why) { problems.push_back(std::move(why)); };

    std::map<std::string, Bundle> bundles;  // by lower-cased name, so the output order is stable
    for (const Source& source : sources) {
        if (source.folder.empty()) continue;
        if (!source.entryFolder.empty() && !SafePath::IsSafeRelativeName(source.entryFolder)) {
            fail("entry folder \"" + source.entryFolder + "\" is not a safe relative name");
            continue;
        }
        const std::string root =
            source.folder.back() == '/' ? source.folder.substr(0, source.folder.size() - 1) : source.folder;
        for (const auto& full : engine::fs::ListFiles(root, true)) {
            const std::string rel = full.substr(root.size() + 1);
            const size_t slash = rel.rfind('/');
            const std::string fileName = slash == std::string::npos ? rel : rel.substr(slash + 1);
            const std::string lower = ToLowerAscii(fileName);
            if (fileName.empty() || fileName[0] == '.' || lower.ends_with(".md")) continue;
            if (!source.suffix.empty() && !lower.ends_with(ToLowerAscii(source.suffix))) continue;
            std::string folder = slash == std::string::npos ? std::string() : ToLowerAscii(rel.substr(0, slash));
            if (source.bundleName.empty() && folder.empty()) {
                fail("\"" + rel + "\" lies directly in the bundle folder; put it in a bundle's folder");
                continue;
            }
            // With bundle name "ui/panels/common", a file in folder "Shop" goes to
            // "ui/panels/common/shop" and a file at the top to "ui/panels/common" itself.
            const std::string name = source.bundleName.empty() ? folder
                                     : folder.empty()          ? ToLowerAscii(source.bundleName)
                                                               : ToLowerAscii(source.bundleName) + "/" + folder;
            // Folders that differ only in case, or come from different sources, meet in one bundle
            // here.
            Bundle& b = bundles[name];
            b.name = name;
            b.files.emplace_back(source.entryFolder.empty() ? fileName : source.entryFolder + "/" + rel, full);
        }
    }

    for (const auto& [name, bundle] : bundles) {
        if (!SafePath::IsSafeRelativeName(name)) fail("bundle name \"" + name + "\" is not a safe relative name");
        else if (name.find('/') == std::string::npos) fail("bundle \"" + name + "\" needs a group folder above it");
        // A bundle is a file at its name's path, so "ui/shop" cannot also be the folder of
        // "ui/shop/icons". The added '/' lets "ui/shop2" pass. All pairs are compared because
        // "ui/shop-a" sorts between those two.
        for (const auto& [other, unused] : bundles)
            if (other.size() > name.size() && other.compare(0, name.size() + 1, name + "/") == 0)
                fail("bundle \"" + other + "\" lies inside bundle \"" + name + "\"");
    }

    std::map<std::string, std::unique_ptr<AssetDataPackage>> packages;
    if (problems.empty()) {
        for (auto& [name, bundle] : bundles) {
            std::string why;
            // Joined without a separator, so outFolder has to end in '/'.
            const std::string file = outFolder + name;
            if (!WriteZip(file, bundle, why)) {
                fail(why);
                continue;
            }
            std::vector<uint8_t> bytes;
            engine::fs::ReadBytes(file, bytes);
            // Taken over the finished archive, entry times included, which is why kEntryTime is
            // fixed.
            const std::string digest =
                EncryptUtil::Sha256(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            std::string key, exportPath;
            AssetDataPackage::GetPackageKeyFromABName(name, key, exportPath);
            auto& package = packages[key];
            if (!package) package = std::make_unique<AssetDataPackage>(key, exportPath, buildTime);
            const int index = package->AddAssetBundleName(name, {}, digest, static_cast<int32_t>(bytes.size()), buildTime);
            for (const auto& [fileName, full] : bundle.files) {
                const std::string asset = AssetBundle::AssetNameOfEntry(fileName);
                const int16_t type = ToLowerAscii(fileName).ends_with(".scene.json") ? 2 : 1;
                // Names are compared in lower case across the whole group, so two of its bundles
                // cannot both hold an asset of the same name.
                if (asset.empty() || !package->AddAssetData(AssetData(asset, index, type)))
                    fail("asset \"" + fileName + "\" of bundle \"" + name + "\" has no name of its own in group \"" + key + "\"");
            }
        }
    }
    if (problems.empty())
        for (const auto& [key, package] : packages)
            if (!package->Save(outFolder)) fail("cannot write the list of group \"" + key + "\"");

    std::string all;
    for (const auto& p : problems) {
        reslog::Error("[BundlePacker] " + p);
        all += (all.empty() ? "" : "\n") + p;
    }
    // Set on success too, to an empty text; otherwise it holds one problem per line.
    if (error) *error = all;
    return problems.empty();
}

}  // namespace vantor::BundlePacker
