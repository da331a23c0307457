/*
 * Turns objects into file content and back: JSON text that may be encrypted, a binary object
 * graph, and XML, which is only written. A JSON write goes from value to compact text, through the
 * optional cipher, to an atomic file write; a read runs the other way and ends with a ReadResult.
 * Binary and XML content is likewise built whole in memory before a file is touched. Calls share
 * two things: the length of the last JSON text, an atomic used as a reserve hint, and the
 * installed relative-path reader, guarded by a mutex.
 */
#include "framework/core/serialization/SerializeHelper.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <iterator>
#include <mutex>

#include "engine/fs/File.h"
#include "engine/fs/Paths.h"
#include "framework/core/base/AppConfig.h"
#include "framework/core/crypto/EncryptUtil.h"
#include "framework/core/serialization/JsonText.h"

namespace vantor {

namespace {

// Every reader of saved text (the tree and the direct text reader alike) skips a leading
// byte-order mark, whatever wrote the file.
std::string_view WithoutByteOrderMark(std::string_view text) {
    // substr clamps to the text's length, so input shorter than three bytes is compared without
    // throwing. The result is a view into the caller's text, which must outlive it; text that is
    // just the mark comes back empty.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

using json = nlohmann::json;

std::mutex& ReaderMutex() {
    static std::mutex m;
    return m;
}
// The installed reader; an empty function means DefaultRelative is used. Touch it only while
// holding ReaderMutex.
SerializeHelper::RelativeReader& Relative() {
    static SerializeHelper::RelativeReader reader;
    return reader;
}

// A file in the persistent folder hides a packaged one with the same relative path. The first root
// where the file exists decides the result: if reading it fails, the next root is not tried.
bool DefaultRelative(const std::string& path, std::string& text) {
    for (const std::string& root : {engine::Paths::PersistentDataPath(), engine::Paths::PackagedDataPath()}) {
        const std::string full = engine::fs::Join(root, path);
        if (engine::fs::Exists(full)) return engine::fs::ReadText(full, text);
    }
    return false;
}

// Only '/' separates folders: "a/b.json" gives "a", "b.json" gives "." and "/b.json" gives "/", so
// the folder check in WriteContentFile has a non-empty path to test.
std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

void XmlEscape(std::string& out, std::string_view s, bool attribute) {
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (attribute) out += "&quot;";
                else out += c;
                break;
            default:
                // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be
                // negative, count as below 0x20 and be dropped.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    // Not representable in XML 1.0: dropped.
                } else {
                    out += c;
                }
        }
    }
}

// Names are written unescaped, so characters that would end a name or open other markup are
// refused rather than changed. Bytes of 0x80 and above pass, which lets UTF-8 names through.
bool XmlName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n)
        if (c == ' ' || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' || c == '/' || c == '=' ||
            static_cast<unsigned char>(c) < 0x20)
            return false;
    return !(n[0] >= '0' && n[0] <= '9') && n[0] != '-' && n[0] != '.';
}

// Appends one element and, by recursion, its children, indented two spaces per level. On false,
// out already holds part of the text, so the caller has to discard it. Depth 256 is still written
// and 257 is refused, which bounds the recursion.
bool XmlElementText(std::string& out, const XmlElement& e, int depth) {
    if (!XmlName(e.name) || depth > 256) return false;
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += "<" + e.name;
    for (const auto& [k, v] : e.attributes) {
        if (!XmlName(k)) return false;
        out += " " + k + "=\"";
        XmlEscape(out, v, true);
        out += "\"";
    }
    if (e.text.empty() && e.children.empty()) {
        out += " />\n";
        return true;
    }
    out += ">";
    XmlEscape(out, e.text, false);
    if (!e.children.empty()) {
        out += "\n";
        for (const auto& c : e.children)
            if (!XmlElementText(out, c, depth + 1)) return false;
        out.append(static_cast<size_t>(depth) * 2, ' ');
    }
    out += "</" + e.name + ">\n";
    return true;
}

}  // namespace

std::string SerializeHelper::CompactJsonText(const nlohmann::json& j, size_t sizeHint) {
    JsonTextWriter out(sizeHint);
    out.Value(j);
    return std::move(out).Take();
}

void SerializeHelper::SetRelativePathReader(RelativeReader reader) {
    std::lock_guard<std::mutex> lock(ReaderMutex());
    Relative() = std::move(reader);
}

// Copies the reader under the lock and calls it after the lock is released, so a slow reader does
// not hold up other threads and one that calls SetRelativePathReader does not deadlock.
bool SerializeHelper::ReadRelative(const std::string& path, std::string& text) {
    RelativeReader reader;
    {
        std::lock_guard<std::mutex> lock(ReaderMutex());
        reader = Relative();
    }
    return reader ? reader(path, text) : DefaultRelative(path, text);
}

// ---- JSON ---------------------------------------------------------------------------------

namespace {
// The next text is usually about as long as the last one: reserve that once instead of growing
// the string step by step (capped, so that one large document does not make every later small
// one clear a large buffer).
std::atomic<size_t> g_lastJsonSize{0};
constexpr size_t kMaxJsonSizeHint = 256 * 1024;
}  // namespace

// The last text's length plus 256 bytes of slack, capped: 1000 gives 1256, and 256 is returned
// before any JSON was encoded. Relaxed access is enough, since no other data depends on the value
// and a stale one only makes the reservation fit less well.
size_t SerializeHelper::JsonSizeHint() {
    return std::min(g_lastJsonSize.load(std::memory_order_relaxed) + 256, kMaxJsonSizeHint);
}

std::optional<std::string> SerializeHelper::EncodeJsonContent(const json& j, bool encrypt, std::string* error) {
    std::string text;
    // Conversion to text can throw, and the JSON operations promise not to let that reach callers,
    // so it ends here as a null result with the reason.
    try {
        text = CompactJsonText(j, JsonSizeHint());
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
    return EncodeJsonText(std::move(text), encrypt, error);
}

std::optional<std::string> SerializeHelper::EncodeJsonText(std::string text, bool encrypt, std::string* error) {
    // Stored before encryption, because the hint is used to reserve room for plain text and the
    // cipher text has a different length.
    g_lastJsonSize.store(text.size(), std::memory_order_relaxed);
    if (!encrypt) return text;
    const AppConfig& cfg = AppConfig::S();
    if (!cfg.hasSavePhrases()) {
        if (error) *error = "the save cipher phrases are not configured";
        return std::nullopt;
    }
    auto cipher = EncryptUtil::AesStr(text, cfg.saveKeyPhrase(), cfg.saveIvPhrase());
    if (!cipher) {
        if (error) *error = "the save cipher phrases are too short";
        return std::nullopt;
    }
    return cipher;
}

// Without decrypt this is a plain copy. notConfigured is written only when the phrases are
// missing, so a caller must set it to false beforehand to tell that case from damaged content.
std::optional<std::string> SerializeHelper::DecryptContent(std::string_view text, bool decrypt, std::string* error,
                                                           bool* notConfigured) {
    if (!decrypt) return std::string(text);
    const AppConfig& cfg = AppConfig::S();
    if (!cfg.hasSavePhrases()) {
        if (error) *error = "the save cipher phrases are not configured";
        if (notConfigured) *notConfigured = true;
        return std::nullopt;
    }
    return EncryptUtil::UnAesStr(text, cfg.saveKeyPhrase(), cfg.saveIvPhrase(), error);
}

std::optional<json> SerializeHelper::DecodeJsonContent(std::string_view text, bool decrypt, std::string* error,
                                                       bool* notConfigured) {
    // Declared outside the if because text is pointed at it below: the view must stay valid until
    // parsing is done.
    std::string plain;
    if (decrypt) {
        auto p = DecryptContent(text, true, error, notConfigured);
        if (!p) return std::nullopt;
        plain = std::move(*p);
        text = plain;
    }
    json j = json::parse(text.data(), text.data() + text.size(), nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return j;
}

// out is assigned only on Ok, so a failed read leaves the caller's value as it was. A text that is
// empty once the byte-order mark is gone counts as Empty rather than Damaged, and is not logged.
SerializeHelper::ReadResult SerializeHelper::DecodeJsonText(const std::string& text, bool decrypt,
                                                            const std::string& what, json& out) {
    // Every reader (file, stream, relative path) skips a leading byte-order mark here, whatever
    // read the text.
    const std::string_view content = WithoutByteOrderMark(text);
    if (content.empty()) return ReadResult::Empty;
    std::string why;
    bool notConfigured = false;
    auto j = DecodeJsonContent(content, decrypt, &why, &notConfigured);
    if (!j) {
        LogUnreadable(what, why);
        return notConfigured ? ReadResult::NotConfigured : ReadResult::Damaged;
    }
    out = std::move(*j);
    return ReadResult::Ok;
}

// Runs the steps of ReadJsonFile but stops at the plain text, without checking that it is JSON;
// plain is assigned only on Ok.
SerializeHelper::ReadResult SerializeHelper::ReadContentFile(const std::string& path, bool decrypt, std::string& plain) {
    if (path.empty()) {
        Log::w("DeserializeJson Without Valid Path.");
        return ReadResult::InvalidPath;
    }
    if (!engine::fs::Exists(path)) return ReadResult::Missing;
    std::string text;
    if (!engine::fs::ReadText(path, text)) {
        LogUnreadable(path, "the file could not be read");
        return ReadResult::Damaged;
    }
    const std::string_view content = WithoutByteOrderMark(text);
    if (content.empty()) return ReadResult::Empty;
    std::string why;
    bool notConfigured = false;
    auto p = DecryptContent(content, decrypt, &why, &notConfigured);
    if (!p) {
        LogUnreadable(path, why);
        return notConfigured ? ReadResult::NotConfigured : ReadResult::Damaged;
    }
    plain = std::move(*p);
    return ReadResult::Ok;
}

void SerializeHelper::LogUnreadable(const std::string& what, const std::string& why) {
    Log::e("[SerializeHelper] DeserializeJson " + what + ": " + why);
    Log::w("DeserializeJson Failed!");
}

// Encoding is finished before the disk is touched, so a value that cannot be encoded leaves an
// existing file as it was. The null content and its reason go on to WriteContentFile, which does
// the logging.
bool SerializeHelper::WriteJsonFile(const std::string& path, const json& j, bool encrypt) {
    if (path.empty()) {
        Log::w("SerializeJson Without Valid Path.");
        return false;
    }
    std::string why;
    const auto content = EncodeJsonContent(j, encrypt, &why);
    return WriteContentFile(path, content, why);
}

bool SerializeHelper::WriteContentFile(const std::string& path, const std::optional<std::string>& content,
                                       const std::string& why) {
    if (!content) {
        Log::e("[SerializeHelper] SerializeJson " + path + ": " + why);
        return false;
    }
    if (!engine::fs::IsDirectory(ParentOf(path))) {
        Log::e("[SerializeHelper] SerializeJson " + path + ": the folder does not exist");
        return false;
    }
    if (!engine::fs::WriteAtomic(path, *content)) {
        Log::e("[SerializeHelper] SerializeJson " + path + ": the file could not be written");
        return false;
    }
    return true;
}

SerializeHelper::ReadResult SerializeHelper::ReadJsonFile(const std::string& path, bool decrypt, json& out) {
    if (path.empty()) {
        Log::w("DeserializeJson Without Valid Path.");
        return ReadResult::InvalidPath;
    }
    if (!engine::fs::Exists(path)) return ReadResult::Missing;
    std::string text;
    if (!engine::fs::ReadText(path, text)) {
        Log::e("[SerializeHelper] DeserializeJson " + path + ": the file could not be read");
        Log::w("DeserializeJson Failed!");
        return ReadResult::Damaged;
    }
    return DecodeJsonText(text, decrypt, path, out);
}

SerializeHelper::ReadResult SerializeHelper::ReadJsonStream(std::istream& in, bool decrypt, const std::string& what,
                                                            json& out) {
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::e("[SerializeHelper] DeserializeJson " + what + ": the stream could not be read");
        Log::w("DeserializeJson Failed!");
        return ReadResult::Damaged;
    }
    return DecodeJsonText(text, decrypt, what, out);
}

// ---- Binary object format -----------------------------------------------------------------

bool SerializeHelper::SerializeBinary(const std::string& path, const nrbf::Node* obj, const nrbf::Schema& schema,
                                      std::string* error) {
    if (path.empty()) {
        Log::w("SerializeBinary Without Valid Path.");
        if (error) *error = "no path";
        return false;
    }
    if (!obj) {
        Log::w("SerializeBinary obj is Null.");
        if (error) *error = "no object";
        return false;
    }
    // The whole stream is built in memory first: a tree that does not match the schema fails here
    // and the file at path is not touched. nrbf::Write fills error itself.
    const auto bytes = nrbf::Write(*obj, schema, error);
    if (!bytes) return false;
    if (!engine::fs::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
        if (error) *error = "the file could not be written";
        return false;
    }
    return true;
}

std::optional<nrbf::Node> SerializeHelper::DeserializeBinary(std::istream* stream, const nrbf::Schema& schema) {
    if (!stream) {
        Log::w("DeserializeBinary Failed!");
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
    std::string why;
    auto node = nrbf::Read(bytes, schema, &why);
    if (!node) {
        Log::e("[SerializeHelper] DeserializeBinary: " + why);
        Log::w("DeserializeBinary Failed!");
    }
    return node;
}

std::optional<nrbf::Node> SerializeHelper::DeserializeBinary(const std::vector<uint8_t>* bytes,
                                                             const nrbf::Schema& schema) {
    if (!bytes) {
        Log::w("DeserializeBinary Failed!");
        return std::nullopt;
    }
    std::string why;
    auto node = nrbf::Read(*bytes, schema, &why);
    if (!node) {
        Log::w("try DeserializeBinary Failed!");
        Log::e("[SerializeHelper] DeserializeBinary: " + why);
    }
    return node;
}

std::optional<nrbf::Node> SerializeHelper::DeserializeBinary(const std::string& path, const nrbf::Schema& schema) {
    if (path.empty()) {
        Log::w("DeserializeBinary Without Valid Path.");
        return std::nullopt;
    }
    if (!engine::fs::Exists(path)) {
        Log::w("DeserializeBinary File Not Exit.");
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    std::optional<nrbf::Node> node;
    // Preset for the case where ReadBytes fails; if nrbf::Read runs and fails, it supplies its own
    // reason.
    std::string why = "the file could not be read";
    if (engine::fs::ReadBytes(path, bytes)) node = nrbf::Read(bytes, schema, &why);
    if (!node) {
        Log::e("[SerializeHelper] DeserializeBinary: " + why);
        Log::w("DeserializeBinary Failed:" + path);
    }
    return node;
}

// ---- XML ----------------------------------------------------------------------------------

std::string SerializeHelper::ToXmlText(const XmlElement& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    // A bad name or too deep nesting anywhere drops the partial text. An empty result can only
    // mean failure, since a successful one starts with the declaration; SerializeXML relies on
    // that.
    if (!XmlElementText(out, root, 0)) return {};
    return out;
}

bool SerializeHelper::SerializeXML(const std::string& path, const XmlElement* obj, std::string* error) {
    if (path.empty()) {
        Log::w("SerializeXML Without Valid Path.");
        if (error) *error = "no path";
        return false;
    }
    if (!obj) {
        Log::w("SerializeXML obj is Null.");
        if (error) *error = "no object";
        return false;
    }
    const std::string text = ToXmlText(*obj);
    if (text.empty()) {
        if (error) *error = "an element or attribute name is not valid XML";
        return false;
    }
    if (!engine::fs::WriteAtomic(path, text)) {
        if (error) *error = "the file could not be written";
        return false;
    }
    return true;
}

}  // namespace vantor
