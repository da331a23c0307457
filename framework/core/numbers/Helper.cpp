#include "framework/core/numbers/Helper.h"

#include <cmath>

#include "engine/fs/File.h"
#include "engine/time/WallClock.h"
#include "framework/core/text/Log.h"
#include "framework/core/numbers/NumberParse.h"

namespace vantor::Helper {

namespace {

std::vector<std::string_view> SplitKeepEmpty(std::string_view value, char c) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = value.find(c, start);
        if (at == std::string_view::npos) {
            pieces.push_back(value.substr(start));
            return pieces;
        }
        pieces.push_back(value.substr(start, at - start));
        start = at + 1;
    }
}

std::vector<std::string_view> SplitAt(std::string_view value, std::string_view splitter) {
    if (value.empty() || splitter.empty()) return {};
    return SplitKeepEmpty(value, splitter[0]);
}


std::optional<int> ParseHexPiece(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    int value = 0;
    for (char c : piece) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

}  // namespace

int32_t String2Int(std::string_view text) {
    int32_t v = 0;
    return TryParseInt32(text, v) ? v : 0;
}

int64_t String2Int64(std::string_view text) {
    int64_t v = 0;
    return TryParseInt64(text, v) ? v : 0;
}

float String2Float(std::string_view text) {
    float v = 0;
    return TryParseFloatAny(text, v) ? v : 0.0f;
}

double String2Double(std::string_view text) {
    double v = 0;
    return TryParseDoubleAny(text, v) ? v : 0.0;
}

bool String2Bool(std::string_view text) {
    int32_t v = 0;
    if (TryParseInt32(text, v)) return v > 0;
    // The boolean word, with blanks (and NUL characters) around it allowed.
    size_t b = 0, e = text.size();
    while (b < e && (IsParseBlank(text[b]) || text[b] == '\0')) ++b;
    while (e > b && (IsParseBlank(text[e - 1]) || text[e - 1] == '\0')) --e;
    return EqualsIgnoreAsciiCase(text.substr(b, e - b), "true");
}

std::vector<std::string> String2ListString(std::string_view value, std::string_view splitter) {
    std::vector<std::string> out;
    for (auto piece : SplitAt(value, splitter)) out.emplace_back(piece);
    return out;
}

std::vector<int32_t> String2ListInt(std::string_view value, std::string_view splitter) {
    std::vector<int32_t> out;
    for (auto piece : SplitAt(value, splitter)) out.push_back(String2Int(piece));
    return out;
}

std::vector<float> String2ListFloat(std::string_view value, std::string_view splitter) {
    std::vector<float> out;
    for (auto piece : SplitAt(value, splitter)) out.push_back(String2Float(piece));
    return out;
}

std::vector<bool> String2ListBool(std::string_view value, std::string_view splitter) {
    std::vector<bool> out;
    for (auto piece : SplitAt(value, splitter)) out.push_back(String2Bool(piece));
    return out;
}

std::vector<std::string> String2ObjectArray(std::string_view value, std::string_view splitter) {
    return String2ListString(value, splitter);
}

std::vector<int32_t> String2IntArray(std::string_view data, std::string_view split) {
    std::vector<int32_t> out;
    const auto pieces = split.empty() ? std::vector<std::string_view>{data} : SplitKeepEmpty(data, split[0]);
    for (auto piece : pieces) out.push_back(String2Int(piece));
    return out;
}

std::string ListInt2String(const std::vector<int32_t>& list, char split) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += split;
        out += std::to_string(list[i]);
    }
    return out;
}

engine::Vector2 String2Vector2(std::string_view text, char split) {
    if (text.empty()) return {};
    const auto p = SplitKeepEmpty(text, split);
    return {String2Float(p[0]), p.size() > 1 ? String2Float(p[1]) : 0.0f};
}

engine::Vector3 String2Vector3(std::string_view text, char split) {
    if (text.empty()) return {};
    const auto p = SplitKeepEmpty(text, split);
    return {String2Float(p[0]), p.size() > 1 ? String2Float(p[1]) : 0.0f, p.size() > 2 ? String2Float(p[2]) : 0.0f};
}

engine::Color String2Color(std::string_view value, char split) {
    if (value.empty()) return engine::Color::white();
    const auto p = SplitKeepEmpty(value, split);
    auto channel = [&](size_t i) { return i < p.size() ? static_cast<float>(String2Int(p[i])) / 255.0f : 0.0f; };
    return {channel(0), channel(1), channel(2), p.size() >= 4 ? channel(3) : 1.0f};
}

engine::Color String2ColorHex(std::string_view value) {
    if (value.empty()) return engine::Color::white();
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < 4 && i * 2 < value.size(); ++i) {
        const auto parsed = ParseHexPiece(value.substr(i * 2, 2));
        if (!parsed) {
            Log::e("[Helper] String2ColorHex: not a hexadecimal colour: " + std::string(value));
            return engine::Color::white();
        }
        channels[i] = static_cast<float>(*parsed) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::map<std::string, std::string> GetUrlParmDict(std::string_view text) {
    std::map<std::string, std::string> out;
    for (auto piece : SplitKeepEmpty(text, '&')) {
        const auto kv = SplitKeepEmpty(piece, '=');
        if (kv.size() == 2) out.emplace(std::string(kv[0]), std::string(kv[1]));
    }
    return out;
}

bool IsConfigStringValid(std::string_view text) {
    return !(text.empty() || text == "-1" || text == "null" || text == "Null" || text == "NULL");
}

std::string StringClone(std::string_view text) { return std::string(text); }

bool StringStartWith(std::string_view str, std::string_view value) {
    return str.size() >= value.size() && str.substr(0, value.size()) == value;
}

std::string FormatAmount(int64_t count) {
    if (count == 10000) return "10K";
    if (count < 10000) return std::to_string(count);
    return std::to_string(count / 1000) + "K";
}

std::string SafeFormat(std::string_view format, std::span<const FormatArg> args) {
    std::string out, error;
    if (TryFormat(format, args, out, &error)) return out;
    Log::e("[Helper] SafeFormat failed: " + error + " (format: " + std::string(format) + ")");
    return std::string(format);
}

std::string SafeFormat(std::string_view format, std::string_view paramList) {
    std::vector<FormatArg> args;
    for (auto piece : SplitKeepEmpty(paramList, ';')) args.emplace_back(std::string(piece));
    return SafeFormat(format, std::span<const FormatArg>(args.data(), args.size()));
}

int GetCharacterCount(std::string_view text) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        int width = 2;
        if (c < 0x80) {
            width = 1;
        } else if ((c >> 5) == 0x6) {
            len = 2;
        } else if ((c >> 4) == 0xE) {
            len = 3;
        } else if ((c >> 3) == 0x1E) {
            len = 4;
            width = 4;  // a surrogate pair in UTF-16
        }
        if (i + len > text.size()) len = text.size() - i;
        count += width;
        i += len;
    }
    return count;
}

std::optional<std::vector<uint8_t>> LoadDataFromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!engine::fs::ReadBytes(path, bytes)) {
        Log::e("[Helper] LoadDataFromFile: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

std::string GetFileNameFromPath(std::string_view url) {
    std::string path(url);
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    const size_t slash = path.rfind('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

std::string GetDirFromPath(std::string_view url) {
    std::string path(url);
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string BackDir(std::string_view dir, int floor) {
    std::string result(dir);
    for (int i = 0; i < floor; ++i) {
        const size_t slash = result.rfind('/');
        if (slash == std::string::npos) return std::string();
        result.resize(slash);
    }
    return result;
}

float Distance(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b); }

float Distance2D(engine::Vector3 a, engine::Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

bool IsDistanceLonger(engine::Vector3 a, engine::Vector3 b, float distance) {
    return (a - b).sqrMagnitude() > distance * distance;
}

engine::Vector3 IgnoreHeight(engine::Vector3 v) { return {v.x, 0, v.z}; }

float AngleFit(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < -180) a += 360;
    if (a >= 180) a -= 360;
    return a;
}

engine::Vector3 EulerFit(engine::Vector3 e) { return {AngleFit(e.x), AngleFit(e.y), AngleFit(e.z)}; }

engine::Vector3 GetSmoothEulerDest(engine::Vector3 begin, engine::Vector3 dest) { return begin + EulerFit(dest - begin); }

float AngleFit2(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360;
    return a;
}

float Angle2Radian(float angle) { return angle * 3.1415927f / 180.0f; }
float Radian2Angle(float radian) { return radian * 180.0f / 3.1415927f; }

std::vector<std::string> NewStringList(const std::vector<std::string>& list, int start) {
    if (start < 0 || static_cast<size_t>(start) >= list.size()) return {};
    return std::vector<std::string>(list.begin() + start, list.end());
}

std::vector<std::any> NewArgList(const std::vector<std::any>& list, int start) {
    if (start < 0 || static_cast<size_t>(start) >= list.size()) return {};
    return std::vector<std::any>(list.begin() + start, list.end());
}

namespace {
const std::any* ArgAt(std::span<const std::any> args, int index) {
    if (index < 0 || static_cast<size_t>(index) >= args.size()) return nullptr;
    const std::any& arg = args[static_cast<size_t>(index)];
    return arg.has_value() ? &arg : nullptr;
}
}  // namespace

int32_t QueryIntArgs(std::span<const std::any> args, int index) {
    const std::any* arg = ArgAt(args, index);
    if (!arg) return 0;
    if (auto* i = std::any_cast<int32_t>(arg)) return *i;
    if (auto* s = std::any_cast<std::string>(arg)) return String2Int(*s);
    if (auto* c = std::any_cast<const char*>(arg)) return *c ? String2Int(*c) : 0;
    return 0;
}

bool QueryBoolArgs(std::span<const std::any> args, int index) {
    const std::any* arg = ArgAt(args, index);
    if (auto* b = arg ? std::any_cast<bool>(arg) : nullptr) return *b;
    return false;
}

float QueryFloatArgs(std::span<const std::any> args, int index) {
    const std::any* arg = ArgAt(args, index);
    if (auto* f = arg ? std::any_cast<float>(arg) : nullptr) return *f;
    return 0.0f;
}

namespace {
std::string WithoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (!IsParseBlank(c)) out += c;
    }
    return out;
}
}  // namespace

std::string GetFuncName(std::string_view func) {
    if (func.empty()) return {};
    return WithoutBlanks(func.substr(0, func.find_first_of("()")));
}

std::vector<std::string> GetFuncParams(std::string_view func) {
    std::vector<std::string> params;
    const size_t open = func.find('(');
    if (open == std::string_view::npos) return params;
    const size_t close = func.find(')', open + 1);
    if (close == std::string_view::npos) return params;
    std::string inner;
    for (char c : func.substr(open + 1, close - open - 1)) {
        if (c != '(') inner += c;
    }
    if (TrimParseBlanks(inner).empty()) return params;
    for (auto piece : SplitKeepEmpty(inner, ',')) params.emplace_back(TrimParseBlanks(piece));
    return params;
}

std::string GetClassName(std::string_view name) {
    const size_t mark = name.find("_#");
    if (mark == std::string_view::npos) return {};
    std::string result(name.substr(0, mark));
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) result += name.substr(dot);
    return result;
}

int64_t GetCurrentTimeSecond() { return engine::WallClock::UtcNow().Ticks() / engine::TimeSpan::TicksPerSecond; }

}  // namespace vantor::Helper
