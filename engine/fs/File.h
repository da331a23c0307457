#pragma once
// File helpers. Every operation reports failure by its result and never throws; an unexpected
// failure (anything but "the file is not there" for reads and removals) writes one line to the
// platform log naming the operation, the path and the system's reason.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fs {

// True for an existing file or directory.
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);

// Reads the whole file. `out` is cleared first and left empty on failure.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& out);
// As ReadBytes, as text; a leading UTF-8 byte-order mark is dropped.
bool ReadText(const std::string& path, std::string& out);

// Replaces the file's content so that a reader sees either the old content or the new one,
// never a mix: writes a temporary file in the same folder, flushes and syncs it, renames it over
// the target and syncs the folder. Missing parent folders are created. The file gets the mode a
// new file gets under the process's umask, and temporaries that earlier interrupted writes of the
// same file left behind are removed first.
bool WriteAtomic(const std::string& path, std::string_view data);

// Appends to the file (created when missing, parent folders too). Not atomic: for logs.
bool AppendText(const std::string& path, std::string_view text);

// Removes a file, or a directory with everything in it. False when nothing was there.
bool Remove(const std::string& path);
// Moves a file or directory; an existing target file is replaced.
bool Rename(const std::string& from, const std::string& to);
// Creates the directory and its missing parents; true when it exists afterwards.
bool CreateDirectories(const std::string& path);

// Regular files under `dir` (descending into sub-folders when `recursive`), as `dir` + "/" +
// relative path, sorted by byte order. Empty when `dir` is not a directory.
std::vector<std::string> ListFiles(const std::string& dir, bool recursive);

// Removes the temporary files that WriteAtomic makes for `path` (".<name>.tmp-XXXXXX" beside it)
// and that an interrupted write left behind; a write in progress in this process is spared.
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// Keeps the `keep` newest of the copies "<path><marker>..." beside `path` (copies a damaged file
// was moved to), removing the older ones; newest by modification time, then by name.
void KeepNewestCopies(const std::string& path, std::string_view marker, size_t keep);

// Joins two path pieces with exactly one "/" between them.
std::string Join(std::string_view a, std::string_view b);

// ---- Test seam: interrupting WriteAtomic -------------------------------------------------
// The steps of WriteAtomic, in order. The hook is asked before each one.
enum class WriteStep {
    CreateTemp,  // before the temporary file is created
    WriteHalf,   // after the temporary file is created, before any data is written
    WriteRest,   // after the first half of the data is in the temporary file
    Sync,        // after all data is written, before flush and fsync
    Rename,      // after the temporary file is synced, before it replaces the target
    SyncDir,     // after the rename, before the folder is synced
};
enum class WriteAction {
    Continue,  // go on normally
    Fail,      // fail as an I/O error would: the temporary file is removed, false is returned
    Crash,     // stop as if the process died here: everything is left as it is, false is returned
};
using WriteHook = std::function<WriteAction(WriteStep step, const std::string& targetPath)>;
// Installs (or, with an empty function, removes) the hook. Process-wide; meant for tests only.
void SetWriteHook(WriteHook hook);
const char* ToString(WriteStep step);

}  // namespace engine::fs
