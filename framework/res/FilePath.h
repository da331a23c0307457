#pragma once
// The folders the framework reads and writes, computed once and cached. Every folder path ends
// in "/". The persistent folder holds what the game writes (and, under "Res/", files that
// override packaged ones of the same relative name); the streaming folder is the game's
// read-only packaged data.
#include <string>
#include <vector>

namespace vantor {

class FilePath {
public:
    // The persistent data folder + "/".
    static std::string persistentDataPath();
    // persistentDataPath + "Res/"; created when missing.
    static std::string persistentDataPath4Res();
    // persistentDataPath + "Photos\"; created when missing (reserved).
    static std::string persistentDataPath4Photo();
    // persistentDataPath + "Download/"; created when missing.
    static std::string persistentDownloadCachePath();
    // The packaged data folder + "/".
    static std::string streamingAssetsPath();

    // persistentDataPath + sub; the folder is created when missing.
    static std::string GetPersistentPath(const std::string& sub);
    // The persistent "Res/" copy of `rel` when that file exists, else the streaming path of it
    // (whether or not that one exists).
    static std::string GetResPathInPersistentOrStream(const std::string& rel);
    // The path cut at its last "/" `levels` times; below 1 the path is returned unchanged.
    static std::string GetParentDir(const std::string& path, int levels);
    // Appends the full path of every file named exactly `fileName` in `folder` and, recursively,
    // its sub-folders (a folder's own files before its sub-folders). Hidden system folders below
    // the top are skipped. An empty folder path does nothing.
    static void GetFileInFolder(const std::string& folder, const std::string& fileName, std::vector<std::string>& out);
    // The same walk for folders: a sub-folder named exactly `name` is appended and not entered;
    // any other sub-folder is searched.
    static void GetFolderInFolder(const std::string& folder, const std::string& name, std::vector<std::string>& out);

    // Forgets the cached folders (tests that move the persistent or packaged folder).
    static void ResetCache();
};

}  // namespace vantor
