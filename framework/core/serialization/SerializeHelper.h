#pragma once
// Writing objects to files and reading them back: as JSON text (optionally encrypted with the
// saved-data cipher), as a binary object graph (SerializeNrbf.h) or as XML.
//
// JSON objects convert through nlohmann-json's to_json / from_json for their type. The JSON
// operations never throw to their callers: every failure is logged (Log::e, then the warning
// "DeserializeJson Failed!" for reads) and reported as false or null. Text in files is UTF-8
// without byte-order mark. Files are replaced atomically (engine::fs::WriteAtomic): a reader sees
// the old content or the new one, never a torn mix.
//
// Encryption uses EncryptUtil::AesStr with the pass phrases of the application configuration
// (AppConfig::saveKeyPhrase / saveIvPhrase); without configured phrases encrypted reads and
// writes fail (and are logged as such) rather than use any built-in key.
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/text/Log.h"
#include "framework/core/serialization/SerializeNrbf.h"

namespace vantor {

// A minimal XML element tree for SerializeXML.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;
};

class SerializeHelper {
public:
    // How a JSON file read ended.
    enum class ReadResult {
        Ok,
        InvalidPath,    // empty path ("DeserializeJson Without Valid Path.")
        Missing,        // no file: nothing logged
        Empty,          // a 0-byte file or empty text: nothing logged
        NotConfigured,  // decryption asked for but no cipher phrases configured (logged)
        Damaged,        // unreadable, undecryptable or unparsable content (logged)
    };

    // ---- JSON ---------------------------------------------------------------------------
    template <class T>
    static bool SerializeJson(const std::string& path, const T* obj, bool encrypt) {
        if (path.empty()) {
            Log::w("SerializeJson Without Valid Path.");
            return false;
        }
        if (!obj) {
            Log::w("SerializeJson obj is Null.");
            return false;
        }
        nlohmann::json j;
        try {
            j = *obj;
        } catch (const std::exception& ex) {
            Log::e("[SerializeHelper] SerializeJson " + path + ": " + ex.what());
            return false;
        }
        return WriteJsonFile(path, j, encrypt);
    }
    template <class T>
    static bool SerializeJson(const std::string& path, const T& obj, bool encrypt) {
        return SerializeJson(path, &obj, encrypt);
    }

    // Reads a T from the file; null for an empty path (with the warning above), a missing or
    // empty file (silently), or content that cannot be decrypted, parsed or converted (logged).
    template <class T>
    static std::unique_ptr<T> DeserializeJson(const std::string& path, bool decrypt) {
        std::unique_ptr<T> out;
        TryDeserializeJson(path, decrypt, out);
        return out;
    }
    // As DeserializeJson, telling why nothing was read. `out` is set only on Ok.
    template <class T>
    static ReadResult TryDeserializeJson(const std::string& path, bool decrypt, std::unique_ptr<T>& out) {
        nlohmann::json j;
        const ReadResult r = ReadJsonFile(path, decrypt, j);
        if (r != ReadResult::Ok) return r;
        return Convert(j, path, out);
    }
    // The same steps on an open stream (read to its end). A null stream gives the warning
    // "DeserializeJson Failed!" and null.
    template <class T>
    static std::unique_ptr<T> DeserializeJson(std::istream* stream, bool decrypt) {
        std::unique_ptr<T> out;
        if (!stream) {
            Log::w("DeserializeJson Failed!");
            return out;
        }
        nlohmann::json j;
        if (ReadJsonStream(*stream, decrypt, "stream", j) == ReadResult::Ok) Convert(j, "stream", out);
        return out;
    }
    // A file given relative to the game's data, read through the relative-path reader (below).
    template <class T>
    static std::unique_ptr<T> DeserializeJsonRelativePath(const std::string& path, bool decrypt) {
        std::unique_ptr<T> out;
        if (path.empty()) {
            Log::w("DeserializeJson Without Valid Path.");
            return out;
        }
        std::string text;
        if (!ReadRelative(path, text) || text.empty()) return out;
        nlohmann::json j;
        if (DecodeJsonText(text, decrypt, path, j) == ReadResult::Ok) Convert(j, path, out);
        return out;
    }

    // How DeserializeJsonRelativePath finds a file: by default the persistent data folder first,
    // then the packaged data folder. The resource layer installs its file manager here.
    using RelativeReader = std::function<bool(const std::string& relativePath, std::string& text)>;
    static void SetRelativePathReader(RelativeReader reader);

    // The non-template steps. WriteJsonFile: compact JSON text, encrypted when asked, written
    // atomically; the folder must exist (a missing folder is an error, nothing is created).
    static bool WriteJsonFile(const std::string& path, const nlohmann::json& j, bool encrypt);
    static ReadResult ReadJsonFile(const std::string& path, bool decrypt, nlohmann::json& out);
    static ReadResult ReadJsonStream(std::istream& in, bool decrypt, const std::string& what, nlohmann::json& out);
    // The content form of a file: compact JSON text, then AesStr + Base64 when `encrypt`.
    // Nothing is logged; `error` gets a short reason.
    static std::optional<std::string> EncodeJsonContent(const nlohmann::json& j, bool encrypt, std::string* error = nullptr);
    // Compact JSON text, byte for byte what j.dump(-1, ' ', false, replace) gives (invalid
    // UTF-8 becomes U+FFFD), written without nlohmann's generic output path. `sizeHint`
    // reserves room up front. Throws only what nlohmann's dump would throw.
    static std::string CompactJsonText(const nlohmann::json& j, size_t sizeHint = 0);
    static std::optional<nlohmann::json> DecodeJsonContent(std::string_view text, bool decrypt, std::string* error = nullptr,
                                                           bool* notConfigured = nullptr);

    // ---- Binary object format -------------------------------------------------------------
    // Writes the tree (atomically). False, with a reason in `error`, on an empty path, a null
    // tree, a tree that does not match the schema or a failed write; the warnings
    // "SerializeBinary Without Valid Path." and "SerializeBinary obj is Null." are logged.
    static bool SerializeBinary(const std::string& path, const nrbf::Node* obj, const nrbf::Schema& schema,
                                std::string* error = nullptr);
    static std::optional<nrbf::Node> DeserializeBinary(std::istream* stream, const nrbf::Schema& schema);
    static std::optional<nrbf::Node> DeserializeBinary(const std::vector<uint8_t>* bytes, const nrbf::Schema& schema);
    static std::optional<nrbf::Node> DeserializeBinary(const std::string& path, const nrbf::Schema& schema);

    // ---- XML --------------------------------------------------------------------------------
    // Writes the element tree with an XML declaration, two-space indentation and escaped text.
    static bool SerializeXML(const std::string& path, const XmlElement* obj, std::string* error = nullptr);
    static std::string ToXmlText(const XmlElement& root);

private:
    static ReadResult DecodeJsonText(const std::string& text, bool decrypt, const std::string& what, nlohmann::json& out);
    static bool ReadRelative(const std::string& path, std::string& text);

    template <class T>
    static ReadResult Convert(const nlohmann::json& j, const std::string& what, std::unique_ptr<T>& out) {
        try {
            auto obj = std::make_unique<T>();
            j.get_to(*obj);
            out = std::move(obj);
            return ReadResult::Ok;
        } catch (const std::exception& ex) {
            Log::e("[SerializeHelper] DeserializeJson " + what + ": " + ex.what());
            Log::w("DeserializeJson Failed!");
            return ReadResult::Damaged;
        }
    }
};

}  // namespace vantor
