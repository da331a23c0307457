#pragma once
// The process's well-known folders. Every path is absolute-or-as-given and has no trailing "/".
#include <string>

namespace engine {

class Paths {
public:
    // Where saved data lives (preferences, saved records). Default: $GIN_DATA_DIR when set, else
    // $XDG_DATA_HOME/<folder>, else ~/.local/share/<folder>, where <folder> is the product's
    // Application::dataFolderName (the executable's name when none is set). Created on first use.
    static std::string PersistentDataPath();
    // The same folder without creating it (a start-up check tries that itself).
    static std::string PersistentDataPathSetting();
    // Overrides the folder (the "--data-dir" flag, tests); an empty text returns to the default.
    static void SetPersistentDataPath(std::string path);

    // The game's read-only packaged data. Default: $GIN_ASSETS_DIR when set, else an "assets"
    // folder next to the executable or in one of the folders above it (so that programs run
    // from a build folder find the repository's assets/).
    static std::string PackagedDataPath();
    // Overrides the folder; an empty text returns to the default.
    static void SetPackagedDataPath(std::string path);

    // A per-user scratch folder under the system's temporary folder ($TMPDIR or /tmp), named
    // "<folder>-<uid>" after the product's folder; created on first use with mode 0700. When that
    // name is taken by anything but a private folder of this user (a link, another owner, open
    // permissions), a fresh folder "<folder>-<uid>-XXXXXX" is made instead (mkdtemp).
    static std::string TemporaryPath();

    // The folder of the running executable (empty when it cannot be found).
    static std::string ExecutableDir();
};

namespace fs {
using engine::Paths;  // also reachable next to the file helpers
}

}  // namespace engine
