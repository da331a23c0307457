#pragma once
// Persisted data classes and their save files.
//
// A persisted graph has one root class T (derived from IDataClass) owned by DataClassHandler<T>,
// which loads it from its own file, keeps the single live instance and writes it back only when
// something in the graph was marked changed. Every record of the graph derives from
// DataDirtyHandler and points at one shared DataDirtyRecorder, so any setter anywhere marks the
// whole file for saving (records made by the JSON reader are attached by their constructors).
//
// The save file: "<persistent data folder>/cache/<name>", where <name> is the decimal 32-bit
// string hash of T's full type name ("Game.Main.GameData" gives "-1783126689"), followed by the
// optional file-name key. Content: T as compact JSON, AES-128-CBC with PKCS7 under the key and IV
// formed from the configured pass phrases (AppConfig), Base64. With ENCRY false (tests, tools)
// the name is the plain full name and the content plain JSON.
//
// Safety of the player's data:
//  - the changed flag is cleared only when a write succeeded, so a failed save is retried after
//    the next change or trigger;
//  - the file is replaced atomically (temporary file, flush, rename over the old one): an
//    interrupted save leaves the old file or the new one, never a torn one;
//  - a save file that cannot be read, decrypted or parsed (or whose repair hook throws) is moved
//    aside as "<file>.broken-<yyyyMMdd-HHmmss>" and reported in one log line before defaults are
//    used, so the next save cannot destroy it; if it cannot be moved, saving stays off for the
//    run rather than overwrite it;
//  - without configured pass phrases nothing is read or written (logged), and the file is left
//    as it is.
//
// T needs a public parameterless constructor, `static constexpr std::string_view kFullName`
// (namespace, dot, class name; "Outer+Inner" for nested classes) and nlohmann-json to_json /
// from_json functions. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fs/File.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/core/serialization/SerializeHelper.h"

namespace vantor {

// The 32-bit string hash that names save files: over the UTF-16 code units of the text,
// h1 = h2 = 5381; pairs of units feed h1 = h1*33 ^ u and h2 = h2*33 ^ u; the result is
// h1 + h2 * 1566083941, all wrapping. "abc" gives 1099313834, "" gives 371857150.
int32_t DataClassNameHash(std::string_view utf8);

// The shared changed flag of one object graph.
class DataDirtyRecorder {
public:
    void SetIsDirty(bool dirty) { m_IsDirty = dirty; }
    bool GetIsDirty() const { return m_IsDirty; }

private:
    bool m_IsDirty = false;
};

// Base of every persisted record. The recorder is not part of the serialised content.
class DataDirtyHandler {
public:
    DataDirtyHandler() = default;
    explicit DataDirtyHandler(DataDirtyRecorder* recorder) : m_Recorder(recorder) {}
    virtual ~DataDirtyHandler() = default;

    void SetDirtyRecorder(DataDirtyRecorder* recorder) { m_Recorder = recorder; }
    // Marks the graph changed; nothing without a recorder.
    void SetDataDirty() {
        if (m_Recorder) m_Recorder->SetIsDirty(true);
    }
    // False without a recorder.
    bool GetIsDataDirty() const { return m_Recorder && m_Recorder->GetIsDirty(); }
    void ResetDataDirty() {
        if (m_Recorder) m_Recorder->SetIsDirty(false);
    }

protected:
    DataDirtyRecorder* m_Recorder = nullptr;
};

// Base of the root class of a persisted file (and of nested records that use the same hooks).
class IDataClass : public DataDirtyHandler {
public:
    using DataDirtyHandler::DataDirtyHandler;
    // Fills a newly created instance with its defaults.
    virtual void InitWithEmptyData() {}
    // Called once after every load or creation, to repair or complete the graph.
    virtual void OnDataLoadFinish() {}
};

// How auto-save reaches the framework timer: a repeating callback on the unscaled real-time
// clock. The application shell installs the timer's Post2Really / cancel here once the timer
// exists; until then enabling auto-save still saves on pause and quit, and says so.
class AutoSaveTimer {
public:
    // Posts `callback` every `delaySeconds` `repeatCount` times (-1: forever); returns the timer
    // id (ids count up from 1), 0 when no timer is installed.
    using PostFn = std::function<int(float delaySeconds, int repeatCount, std::function<void(int count)> callback)>;
    using CancelFn = std::function<bool(int id)>;
    static void Install(PostFn post, CancelFn cancel);
    static bool installed();
    static int Post(float delaySeconds, int repeatCount, std::function<void(int count)> callback);
    static bool Cancel(int id);
};

namespace detail {
// Moves a save file aside under a time-stamped name; the new path, or nothing when it failed.
std::optional<std::string> MoveSaveFileAside(const std::string& path);
// The folder "<persistent>/cache/", created when missing.
std::string SaveFolder();
}  // namespace detail

template <class T>
class DataClassHandler {
public:
    // Hashed name and encrypted content (true), or plain name and JSON (tests and tools). Set it
    // before the first use of the file path.
    static inline bool ENCRY = true;

    DataClassHandler() = default;
    DataClassHandler(const DataClassHandler&) = delete;
    DataClassHandler& operator=(const DataClassHandler&) = delete;
    virtual ~DataClassHandler() {
        if (s_AutoSaveOwner == this) set_autoSave(false);
    }

    // The live instance; null before a load.
    static T* data() { return m_Data.get(); }

    // Loads once: the file when it is there and readable, otherwise fresh defaults marked
    // changed (an unreadable file is moved aside first).
    static void Load() {
        if (m_Data) return;
        std::unique_ptr<T> loaded;
        const std::string& path = dataFilePath();
        if (engine::fs::Exists(path)) {
            const auto r = SerializeHelper::TryDeserializeJson<T>(path, ENCRY, loaded);
            if (r == SerializeHelper::ReadResult::Damaged) KeepAside(path);
        }
        const bool fromFile = loaded != nullptr;
        m_Data = fromFile ? std::move(loaded) : Fresh();
        try {
            m_Data->OnDataLoadFinish();
        } catch (const std::exception& ex) {
            Log::e(ex);
            // The file held data the repair hook could not take; keep it before defaults replace it.
            if (fromFile) KeepAside(path);
            m_Data = Fresh();
            m_Data->OnDataLoadFinish();
        }
    }

    // Loads only an existing, readable file; false (and nothing created) otherwise.
    static bool LoadLocalData() {
        if (m_Data) return true;
        const std::string& path = dataFilePath();
        std::unique_ptr<T> loaded;
        if (engine::fs::Exists(path)) SerializeHelper::TryDeserializeJson<T>(path, ENCRY, loaded);
        if (!loaded) return false;
        m_Data = std::move(loaded);
        try {
            m_Data->OnDataLoadFinish();
        } catch (const std::exception& ex) {
            Log::e(std::string("[DataClassHandler] OnDataLoadFinish: ") + ex.what());
            return false;
        }
        return true;
    }

    // Loads from a text in the file's content form; defaults when it is empty or unusable.
    static void LoadFromDataString(std::string_view text) {
        std::unique_ptr<T> loaded;
        if (!text.empty()) {
            std::string why;
            auto j = SerializeHelper::DecodeJsonContent(text, ENCRY, &why);
            if (!j) {
                Log::e("[DataClassHandler] LoadFromDataString: " + why);
            } else {
                try {
                    auto obj = std::make_unique<T>();
                    j->get_to(*obj);
                    loaded = std::move(obj);
                } catch (const std::exception& ex) {
                    Log::e(ex);
                }
            }
        }
        m_Data = loaded ? std::move(loaded) : Fresh();
        m_Data->OnDataLoadFinish();
    }

    // The content form of the live instance; nothing before a load or on failure (logged).
    static std::optional<std::string> GetDataString() {
        if (!m_Data) return std::nullopt;
        try {
            std::string why;
            auto s = SerializeHelper::EncodeJsonContent(nlohmann::json(*m_Data), ENCRY, &why);
            if (!s) Log::e("[DataClassHandler] GetDataString: " + why);
            return s;
        } catch (const std::exception& ex) {
            Log::e(ex);
            return std::nullopt;
        }
    }

    // Replaces the live instance by fresh defaults (marked changed).
    static void ResetAsNew() {
        m_Data = Fresh();
        m_Data->OnDataLoadFinish();
    }

    // Writes the file when the graph changed or `force` is set; true when it was written. The
    // changed flag is cleared only after a successful write.
    static bool Save(bool force) {
        if (!m_Data || !(m_Data->GetIsDataDirty() || force)) return false;
        if (s_SaveBlocked) {
            Log::e("[DataClassHandler] Not saving " + std::string(T::kFullName) +
                   ": an unreadable save file could not be moved aside and is kept as it is.");
            return false;
        }
        engine::fs::CreateDirectories(persistentDataPath4Recorder());  // also when removed since
        if (!SerializeHelper::SerializeJson(dataFilePath(), *m_Data, ENCRY)) return false;
        m_Data->ResetDataDirty();
        return true;
    }

    // A suffix of the file name; no effect once the path has been used.
    static void SetFileNameKey(std::string key) { m_FileNameKey = std::move(key); }

    // The folder followed by the (hashed when ENCRY) full name, without suffix.
    static std::string GetDataFilePathByType(std::string_view fullName) {
        return persistentDataPath4Recorder() + FileNameOf(fullName);
    }
    template <class U>
    static std::string GetDataFilePathByType() {
        return GetDataFilePathByType(U::kFullName);
    }

    static const std::string& dataFilePath() {
        if (m_FileName.empty()) m_FileName = GetDataFilePathByType(T::kFullName) + m_FileNameKey;
        return m_FileName;
    }
    static const std::string& persistentDataPath4Recorder() {
        if (m_PersistentDataPath4Recorder.empty()) m_PersistentDataPath4Recorder = detail::SaveFolder();
        return m_PersistentDataPath4Recorder;
    }

    // ---- Auto-save (instance operations: the handle owns the registrations) ---------------
    // On: saves every 60 s of unscaled time, when the application goes to the background and
    // when it quits; each of these writes only a changed graph.
    void EnableAutoSave() { set_autoSave(true); }
    void DisableAutoSave() { set_autoSave(false); }
    bool autoSave() const { return m_AutoSave; }
    void set_autoSave(bool value) {
        if (value == m_AutoSave) return;
        m_AutoSave = value;
        auto& bus = EventSystem::S();
        if (value) {
            s_AutoSaveOwner = this;
            bus.Register(EngineEventID::OnAfterApplicationPauseChange, OnEvent(this, &DataClassHandler::OnAutoSaveChecker));
            bus.Register(EngineEventID::OnApplicationQuit, OnEvent(this, &DataClassHandler::OnApplicationQuit));
            if (m_AutoSaveTimer > 0) return;
            const int id = AutoSaveTimer::Post(60.0f, -1, [owner = this](int count) { owner->OnAutoSaveTimer(count); });
            if (id > 0) {
                m_AutoSaveTimer = id;
            } else {
                Log::w("[DataClassHandler] No timer installed: " + std::string(T::kFullName) +
                       " is saved on pause and quit only.");
            }
        } else {
            DataClassHandler* owner = s_AutoSaveOwner ? s_AutoSaveOwner : this;
            bus.UnRegister(EngineEventID::OnAfterApplicationPauseChange, OnEvent(owner, &DataClassHandler::OnAutoSaveChecker));
            bus.UnRegister(EngineEventID::OnApplicationQuit, OnEvent(owner, &DataClassHandler::OnApplicationQuit));
            s_AutoSaveOwner = nullptr;
            if (m_AutoSaveTimer > 0) {
                AutoSaveTimer::Cancel(m_AutoSaveTimer);
                m_AutoSaveTimer = -1;
            }
        }
    }
    static int autoSaveTimerId() { return m_AutoSaveTimer; }

    void OnAutoSaveTimer(int /*count*/) { Save(false); }
    // After-pause event: the first argument is the pause flag; going to the background saves.
    void OnAutoSaveChecker(int /*key*/, const EventParams& args) {
        if (!args.empty() && args[0].type() == typeid(bool) && std::any_cast<bool>(args[0])) Save(false);
    }
    void OnApplicationQuit(int /*key*/, const EventParams& /*args*/) {
        Save(false);
        Log::i(">>>>>>>>>>>>>>>>>local saved");
    }

    // Forgets all state of this T (tests): the instance, the cached paths, the key, auto-save.
    static void ResetStateForTests() {
        if (s_AutoSaveOwner) s_AutoSaveOwner->set_autoSave(false);
        m_Data.reset();
        m_FileName.clear();
        m_FileNameKey.clear();
        m_PersistentDataPath4Recorder.clear();
        m_AutoSave = false;
        m_AutoSaveTimer = 0;
        s_SaveBlocked = false;
    }

private:
    static std::string FileNameOf(std::string_view fullName) {
        return ENCRY ? std::to_string(DataClassNameHash(fullName)) : std::string(fullName);
    }
    static std::unique_ptr<T> Fresh() {
        auto t = std::make_unique<T>();
        t->InitWithEmptyData();
        t->SetDataDirty();
        return t;
    }
    static void KeepAside(const std::string& path) {
        if (const auto aside = detail::MoveSaveFileAside(path)) {
            Log::e("[DataClassHandler] The save file " + path + " could not be loaded; kept as " + *aside +
                   ", starting from defaults.");
        } else {
            s_SaveBlocked = true;
            Log::e("[DataClassHandler] The save file " + path +
                   " could not be loaded nor moved aside; starting from defaults without saving.");
        }
    }

    static inline std::unique_ptr<T> m_Data;
    static inline std::string m_FileName;
    static inline bool m_AutoSave = false;
    static inline int m_AutoSaveTimer = 0;  // 0 before the first timer, -1 after a cancel
    static inline std::string m_FileNameKey;
    static inline std::string m_PersistentDataPath4Recorder;
    static inline DataClassHandler* s_AutoSaveOwner = nullptr;
    static inline bool s_SaveBlocked = false;
};

}  // namespace vantor
