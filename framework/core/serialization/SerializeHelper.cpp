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

namespace vantor {

namespace {

using json = nlohmann::json;

std::mutex& ReaderMutex() {
    static std::mutex m;
    return m;
}
SerializeHelper::RelativeReader& Relative() {
    static SerializeHelper::RelativeReader reader;
    return reader;
}

bool DefaultRelative(const std::string& path, std::string& text) {
    for (const std::string& root : {engine::Paths::PersistentDataPath(), engine::Paths::PackagedDataPath()}) {
        const std::string full = engine::fs::Join(root, path);
        if (engine::fs::Exists(full)) return engine::fs::ReadText(full, text);
    }
    return false;
}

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
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                    // Not representable in XML 1.0: dropped.
                } else {
                    out += c;
                }
        }
    }
}

bool XmlName(std::string_view n) {
    if (n.empty()) return false;
    for (char c : n)
        if (c == ' ' || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' || c == '/' || c == '=' ||
            static_cast<unsigned char>(c) < 0x20)
            return false;
    return !(n[0] >= '0' && n[0] <= '9') && n[0] != '-' && n[0] != '.';
}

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

// ---- Compact JSON text ----
// The same bytes as json::dump(-1, ' ', false, replace), written straight into one string.
// nlohmann's serializer goes through a virtual output adapter and decodes every string byte by
// byte as UTF-8; the save documents are mostly ASCII keys, short ASCII strings and integers,
// which are written here directly. Anything whose exact form is nlohmann's business (numbers
// with a fraction, strings with bytes outside ASCII, binary values) is handed to nlohmann node
// by node, so the text cannot differ.

// Appends into a string whose whole length is used as the buffer (no per-character calls).
class TextOut {
public:
    explicit TextOut(size_t reserve) { buf_.resize(reserve < 64 ? 64 : reserve); }
    void put(char c) {
        if (pos_ == buf_.size()) Grow(1);
        buf_[pos_++] = c;
    }
    void put(std::string_view s) {
        if (buf_.size() - pos_ < s.size()) Grow(s.size());
        std::memcpy(buf_.data() + pos_, s.data(), s.size());
        pos_ += s.size();
    }
    // Room for `n` more characters; write them through the pointer and commit them.
    char* room(size_t n) {
        if (buf_.size() - pos_ < n) Grow(n);
        return buf_.data() + pos_;
    }
    void commit(size_t n) { pos_ += n; }
    std::string take() && {
        buf_.resize(pos_);
        return std::move(buf_);
    }

private:
    void Grow(size_t need) { buf_.resize(std::max(buf_.size() * 2, pos_ + need)); }
    std::string buf_;
    size_t pos_ = 0;
};

void DumpByNlohmann(TextOut& out, const json& j) { out.put(j.dump(-1, ' ', false, json::error_handler_t::replace)); }

// A string as nlohmann writes it with ensure_ascii off. Printable ASCII needs only '"' and '\\'
// escaped; anything else (control characters, bytes from 0x80 on, which nlohmann checks as
// UTF-8 and may replace) is left to nlohmann.
void PutQuoted(TextOut& out, std::string_view s) {
    size_t escapes = 0;
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20u || u >= 0x80u) {
            DumpByNlohmann(out, json(s));
            return;
        }
        escapes += (c == '"' || c == '\\');
    }
    char* o = out.room(s.size() + escapes + 2);
    char* const begin = o;
    *o++ = '"';
    if (escapes == 0) {
        std::memcpy(o, s.data(), s.size());
        o += s.size();
    } else {
        for (const char c : s) {
            if (c == '"' || c == '\\') *o++ = '\\';
            *o++ = c;
        }
    }
    *o++ = '"';
    out.commit(static_cast<size_t>(o - begin));
}

template <class Int>
void PutInteger(TextOut& out, Int v) {
    char* o = out.room(24);
    const auto r = std::to_chars(o, o + 24, v);
    out.commit(static_cast<size_t>(r.ptr - o));
}

void PutCompact(TextOut& out, const json& j) {
    switch (j.type()) {
        case json::value_t::object: {
            out.put('{');
            bool first = true;
            for (const auto& [key, value] : j.get_ref<const json::object_t&>()) {
                if (!first) out.put(',');
                first = false;
                PutQuoted(out, key);
                out.put(':');
                PutCompact(out, value);
            }
            out.put('}');
            return;
        }
        case json::value_t::array: {
            out.put('[');
            bool first = true;
            for (const json& value : j.get_ref<const json::array_t&>()) {
                if (!first) out.put(',');
                first = false;
                PutCompact(out, value);
            }
            out.put(']');
            return;
        }
        case json::value_t::string:
            PutQuoted(out, j.get_ref<const json::string_t&>());
            return;
        case json::value_t::boolean:
            out.put(j.get<bool>() ? std::string_view("true") : std::string_view("false"));
            return;
        case json::value_t::null:
            out.put("null");
            return;
        case json::value_t::number_integer:
            PutInteger(out, j.get<json::number_integer_t>());
            return;
        case json::value_t::number_unsigned:
            PutInteger(out, j.get<json::number_unsigned_t>());
            return;
        default:  // numbers with a fraction, binary values, discarded values
            DumpByNlohmann(out, j);
            return;
    }
}

}  // namespace

std::string SerializeHelper::CompactJsonText(const nlohmann::json& j, size_t sizeHint) {
    TextOut out(sizeHint);
    PutCompact(out, j);
    return std::move(out).take();
}

void SerializeHelper::SetRelativePathReader(RelativeReader reader) {
    std::lock_guard<std::mutex> lock(ReaderMutex());
    Relative() = std::move(reader);
}

bool SerializeHelper::ReadRelative(const std::string& path, std::string& text) {
    RelativeReader reader;
    {
        std::lock_guard<std::mutex> lock(ReaderMutex());
        reader = Relative();
    }
    return reader ? reader(path, text) : DefaultRelative(path, text);
}

// ---- JSON ---------------------------------------------------------------------------------

std::optional<std::string> SerializeHelper::EncodeJsonContent(const json& j, bool encrypt, std::string* error) {
    // The next text is usually about as long as the last one: reserve that once instead of
    // growing the string step by step (capped, so that one large document does not make every
    // later small one clear a large buffer).
    static std::atomic<size_t> lastSize{0};
    constexpr size_t kMaxHint = 256 * 1024;
    std::string text;
    try {
        text = CompactJsonText(j, std::min(lastSize.load(std::memory_order_relaxed) + 256, kMaxHint));
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
    lastSize.store(text.size(), std::memory_order_relaxed);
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

std::optional<json> SerializeHelper::DecodeJsonContent(std::string_view text, bool decrypt, std::string* error,
                                                       bool* notConfigured) {
    std::string plain;
    if (decrypt) {
        const AppConfig& cfg = AppConfig::S();
        if (!cfg.hasSavePhrases()) {
            if (error) *error = "the save cipher phrases are not configured";
            if (notConfigured) *notConfigured = true;
            return std::nullopt;
        }
        auto p = EncryptUtil::UnAesStr(text, cfg.saveKeyPhrase(), cfg.saveIvPhrase(), error);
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

SerializeHelper::ReadResult SerializeHelper::DecodeJsonText(const std::string& text, bool decrypt,
                                                            const std::string& what, json& out) {
    if (text.empty()) return ReadResult::Empty;
    std::string why;
    bool notConfigured = false;
    auto j = DecodeJsonContent(text, decrypt, &why, &notConfigured);
    if (!j) {
        Log::e("[SerializeHelper] DeserializeJson " + what + ": " + why);
        Log::w("DeserializeJson Failed!");
        return notConfigured ? ReadResult::NotConfigured : ReadResult::Damaged;
    }
    out = std::move(*j);
    return ReadResult::Ok;
}

bool SerializeHelper::WriteJsonFile(const std::string& path, const json& j, bool encrypt) {
    if (path.empty()) {
        Log::w("SerializeJson Without Valid Path.");
        return false;
    }
    std::string why;
    const auto content = EncodeJsonContent(j, encrypt, &why);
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
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::e("[SerializeHelper] DeserializeJson " + what + ": the stream could not be read");
        Log::w("DeserializeJson Failed!");
        return ReadResult::Damaged;
    }
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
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
