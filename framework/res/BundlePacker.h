#pragma once
// The packaging step of the build: turns folders of resource files into asset bundles and the
// resource lists that name them (see framework/res/README.md for the layout).
//
// Every folder below the source root that holds files is one bundle, named by its path below
// the root in lower case ("ui/GamePanel" gives the bundle "ui/gamepanel"); its files are its
// assets, named by their file name up to the first '.' in lower case ("GamingPanel.prefab.json"
// gives "gamingpanel"), listed as bundle scenes when they end in ".scene.json" and as bundle
// assets otherwise. Markdown files and hidden files are left out. A bundle is written to
// "{outFolder}{name}" and each group's list to "{outFolder}{exportPath}/asset_bundle_config.txt".
#include <cstdint>
#include <string>
#include <vector>

namespace vantor::BundlePacker {

// False, with the reasons logged and in `error`, when a file sits directly in the source root,
// a bundle name is not a safe relative name or is a single segment (its file would take the
// place of its group's list folder), one bundle lies inside another, two assets of one group
// share a name, or a file cannot be written. An absent source root packs nothing.
bool Pack(const std::string& sourceRoot, const std::string& outFolder, int64_t buildTime, std::string* error = nullptr);

// A folder packed under a bundle name of its own: its files (only those ending in `suffix`,
// when one is given) make the bundle `bundleName`, and the files of each folder below it the
// bundle `bundleName/{sub path in lower case}`. An empty `bundleName` is a bundle source root
// as above. The source files stay where they are.
//
// A non-empty `entryFolder` (a plain relative name) is the packaged resource path of `folder`:
// the entries are stored under it with their path below `folder` ("Sounds/card-take.clip.json"
// instead of "card-take.clip.json"), so that an asset decoded from the bundle names the same
// resource path as its packaged copy. An audio clip's samples are read from there.
struct Source {
    std::string folder;
    std::string bundleName;
    std::string suffix;
    std::string entryFolder{};
};

// Packs several sources into one set of bundles and lists, with the same checks across all of
// them (nested bundles, two assets of one name in a group).
bool Pack(const std::vector<Source>& sources, const std::string& outFolder, int64_t buildTime,
          std::string* error = nullptr);

// What the game's packaged data folder (the repository's assets/) packs: every folder below
// "Bundles/", the templates of the panels the game registers in bundle mode, taken from
// where the packaged copies live: "Resources/UI/Panels/Common/" as the bundle
// "ui/panels/common" and each "Resources/UI/Panels/GamePanel/{X}/" as "ui/panels/gamepanel/{x}"
// (only "*.prefab.json" files), and the sound clips' descriptions of "Resources/Sounds/" as the
// bundle "audio/sounds" (only "*.clip.json" files, stored under "Sounds/"), so that a sound is
// played by its bare name. The copies stay in the packaged resources, which serve any name the
// lists do not hold and hold the clips' samples.
std::vector<Source> PackagedDataSources(const std::string& assetsFolder);

}  // namespace vantor::BundlePacker
