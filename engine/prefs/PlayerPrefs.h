#pragma once
// Player preferences: small typed values (int, float, string) under text keys, kept in memory
// and written to one JSON file in the persistent data folder by Save (and by Flush at quit).
// Each key holds one type; reading it as another type gives the default. The file is replaced
// atomically, so a crash leaves the previous or the new content. A file that cannot be read at all
// (damaged, unreadable) is logged, moved aside as "<file>.damaged-<time>" and treated as empty;
// one whose entries are partly unreadable keeps the readable entries, names the others in the
// log and is moved aside the same way; one written by a newer version is read as far as this
// version understands it and kept as "<file>.newer-<time>". Only the newest five copies of each
// kind stay. When a file can be neither read nor moved aside, nothing is saved in that run.
// All operations are thread-safe.
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes every value to disk now. False (and one log line) when the write failed; the
    // values stay in memory and the next Save tries again.
    static bool Save();
    // Saves when something changed since the last save; the frame driver calls it at quit.
    static bool Flush();

    // ---- Back-end seam (tests, start-up) -----------------------------------------------------
    // Uses `folder` for the file from now on and loads it, dropping what is in memory. An empty
    // text returns to the persistent data folder.
    static void SetFolder(const std::string& folder);
    // Forgets the in-memory values and reads the file again, as a restart would.
    static void ReloadFromDisk();
    // The full path of the preferences file.
    static std::string FilePath();

    static constexpr const char* kFileName = "playerprefs.json";
};

}  // namespace engine
