/*
 * Converts between clock readings, stamp texts, numbers and colours. A stamp text is parsed to
 * milliseconds, placed on the calendar as ticks by GetTimeFromTimestamp and then compared with the
 * wall clock; in the other direction the 1970 ticks are subtracted and the rest is scaled down.
 * The functions keep no state of their own, but the day check stores its last date in PlayerPrefs.
 */
#include "framework/core/extensions/CustomExtensions.h"

#include <chrono>
#include <cmath>

#include "engine/base/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/text/Format.h"
#include "framework/core/numbers/NumberParse.h"

namespace vantor::CustomExtensions {

using engine::DateTime;
using engine::TimeSpan;
using engine::WallClock;

namespace {

// a / b rounded to the nearest integer, halves to the even neighbour (b > 0).
int64_t DivRoundHalfEven(int64_t a, int64_t b) {
    // C++ division truncates toward zero, so a negative remainder is moved up by b and the
    // quotient down by one before the tie test. For -5 / 2 that turns q -2, r -1 into q -3, r 1;
    // twice r equals b and q is odd, so the result is -2. 5 / 2 also stays at the even 2.
    int64_t q = a / b;
    int64_t r = a % b;
    if (r < 0) {  // floor division
        r += b;
        --q;
    }
    const int64_t twice = 2 * r;
    if (twice > b || (twice == b && (q & 1) != 0)) ++q;
    return q;
}

int64_t ParseStamp(std::string_view timestamp) {
    int64_t ms = 0;
    if (!TryParseInt64(timestamp, ms)) {
        throw std::invalid_argument("Input string was not in a correct format: " + std::string(timestamp));
    }
    return ms;
}

// Ticks plus milliseconds, saturating so that extreme stamps clamp to the calendar's ends.
int64_t AddMsToTicks(int64_t ticks, int64_t ms) {
    // One millisecond count more than the calendar is long. Within this limit, and with ticks
    // inside the calendar, neither the product nor the sum can overflow 64 bits. The sum itself
    // may still fall below 0 or above MaxTicks, which is why GetTimeStampAfterSec clamps it again.
    constexpr int64_t kLimit = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;
    if (ms > kLimit) return DateTime::MaxTicks;
    if (ms < -kLimit) return 0;
    return ticks + ms * TimeSpan::TicksPerMillisecond;
}

DateTime Today() { return WallClock::Now().Date(); }

std::string IsoDate(const DateTime& date) { return date.ToString("yyyy-MM-dd"); }

}  // namespace

int64_t CurrentTimeMillis() { return CurrentTimeMillis(WallClock::UtcNow().Ticks()); }

int64_t CurrentTimeMillis(int64_t ticks) { return (ticks - Jan1st1970Ms) / TimeSpan::TicksPerMillisecond; }

std::string GetTimeStamp() {
    return std::to_string(DivRoundHalfEven(WallClock::Now().Ticks() - Jan1st1970Ms, TimeSpan::TicksPerMillisecond));
}

std::string GetTimeStampSec() {
    return std::to_string(DivRoundHalfEven(WallClock::Now().Ticks() - Jan1st1970Ms, TimeSpan::TicksPerSecond));
}

std::string GetTimeStampUni() {
    // Rounds where CurrentTimeMillis truncates, so the two can differ by one for the same instant:
    // 17,000 ticks past 1970 give 2 here and 1 there.
    return std::to_string(DivRoundHalfEven(WallClock::UtcNow().Ticks() - Jan1st1970Ms, TimeSpan::TicksPerMillisecond));
}

std::string GetTimeStampUniSec() {
    return std::to_string(DivRoundHalfEven(WallClock::UtcNow().Ticks() - Jan1st1970Ms, TimeSpan::TicksPerSecond));
}

std::string GetTimeStamp(const DateTime& value) {
    // Present-day tick counts since 1970 exceed the 53 bits a double holds exactly, so the whole
    // milliseconds and the remainder are converted separately. 15,000 ticks become 1 + 0.5 = 1.5.
    const int64_t ticks = value.Ticks() - Jan1st1970Ms;
    // Whole milliseconds exactly, plus the sub-millisecond ticks as a fraction.
    const double ms = static_cast<double>(ticks / TimeSpan::TicksPerMillisecond) +
                      static_cast<double>(ticks % TimeSpan::TicksPerMillisecond) / TimeSpan::TicksPerMillisecond;
    return GeneralText(ms);
}

DateTime GetTimeFromTimestamp(std::string_view timestamp) {
    return DateTime::FromTicks(AddMsToTicks(Jan1st1970Ms, ParseStamp(timestamp)), engine::DateTimeKind::Unspecified);
}

int64_t GetSecFromTimestamps(std::string_view timestamp) {
    const DateTime stamp = GetTimeFromTimestamp(timestamp);
    // The division truncates toward zero, so 1.9 seconds give 1 and -1.9 seconds give -1; a result
    // of 0 covers almost a second on either side of now.
    return (WallClock::Now() - stamp).Ticks() / TimeSpan::TicksPerSecond;
}

int64_t GetSecToTimestamps(std::string_view timestamp) {
    const DateTime stamp = GetTimeFromTimestamp(timestamp);
    return (stamp - WallClock::Now()).Ticks() / TimeSpan::TicksPerSecond;
}

std::string GetTimeStampAfterSec(std::string_view timestamp, int sec) {
    // The seconds are widened to 64 bits before the multiplication, since an int would overflow
    // above about 2.1 million seconds. Stamp "1500" with sec 2 gives "3500".
    const int64_t ticks = AddMsToTicks(GetTimeFromTimestamp(timestamp).Ticks(), int64_t{sec} * 1000);
    const int64_t clamped = std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks);
    return std::to_string(DivRoundHalfEven(clamped - Jan1st1970Ms, TimeSpan::TicksPerMillisecond));
}

int CheckIsNewDay(const std::string& dayKey) {
    const std::string stored = engine::PlayerPrefs::GetString(dayKey, "");
    // Read once, so the date that is compared is also the date that is stored, even if midnight
    // passes during the call.
    const DateTime today = Today();
    if (stored.empty()) {
        engine::PlayerPrefs::SetString(dayKey, IsoDate(today));
        return 999999;
    }
    const auto parsed = DateTime::Parse(stored);
    if (!parsed) {
        engine::PlayerPrefs::SetString(dayKey, IsoDate(today));
        return -1;
    }
    // Both sides are bare dates, so the difference is a whole number of days and the test below
    // agrees with the returned count. From the last day of December to the first of January it is
    // 1.
    const TimeSpan d = today - parsed->Date();
    if (d.TotalDays() >= 1.0) engine::PlayerPrefs::SetString(dayKey, IsoDate(today));
    return d.Days();
}

bool CheckIsNewDayByTimeStamp(std::string_view timeStamp) {
    if (timeStamp.empty()) return false;
    // Inequality rather than order: a stamp on a later date than today also gives true. Text that
    // is not empty but malformed throws from ParseStamp.
    return GetTimeFromTimestamp(timeStamp).Date() != Today();
}

int GetPassDayByTimeStamp(std::string_view timeStamp) {
    if (timeStamp.empty()) return -1;
    return (Today() - GetTimeFromTimestamp(timeStamp).Date()).Days();
}

std::string GetTimeStrToTimestamps(std::string_view timestamp) {
    const TimeSpan span = GetTimeFromTimestamp(timestamp) - WallClock::Now();
    return std::to_string(span.Minutes()) + ":" + std::to_string(span.Seconds());
}

std::string GetTimeStrToDayEnd() {
    // One reading serves both the date and the time of day; with two, a midnight between them
    // would make the span wrong by a day.
    const DateTime now = WallClock::Now();
    const TimeSpan span = now.Date().AddDays(1) - now;
    return std::to_string(span.Hours()) + ":" + std::to_string(span.Minutes()) + ":" + std::to_string(span.Seconds());
}

void ProcessFuncRunTime(std::string_view tag, const std::function<void()>& run) {
    // The steady clock is unaffected by changes to the system time. An empty function is skipped
    // but still logged, while an exception from run leaves before the log line is written.
    const auto start = std::chrono::steady_clock::now();
    if (run) run();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    engine::PlatformLog::Info(Format("{0} 运行用时 : {1} ", tag, ms));
}

float Parse2Float(std::string_view text) {
    float value = 0;
    if (!TryParseFloatAny(text, value)) throw std::invalid_argument("Input string was not in a correct format: " + std::string(text));
    return value;
}

double Parse2Double(std::string_view text) {
    double value = 0;
    if (!TryParseDoubleAny(text, value)) throw std::invalid_argument("Input string was not in a correct format: " + std::string(text));
    return value;
}

DateTime Parse2DateTime(std::string_view text) {
    if (auto value = DateTime::Parse(text)) return *value;
    throw std::invalid_argument("String was not recognized as a valid DateTime: " + std::string(text));
}

std::string ToStringEx(const DateTime& value) { return value.ToInvariantString(); }
std::string ToStringEx(double value) { return GeneralText(value); }
std::string ToStringEx(float value) { return GeneralText(value); }

std::string DoubleToString(double num, int scale) {
    const std::string s = GeneralText(num);
    const size_t point = s.find('.');
    if (point == std::string::npos) return s;
    const size_t after = s.size() - point - 1;
    // Never pads, and a negative scale counts as 0: 2.5 with scale 4 has one digit after the
    // point, so keep is 1 and the text stays "2.5".
    const size_t keep = std::min(after, static_cast<size_t>(std::max(scale, 0)));
    return s.substr(0, point + 1 + keep);
}

// Narrowing to float limits the text to float precision, and a value too small for a float becomes
// 0 and shows as "0".
std::string ToStringNormal(double sum, int length) { return ToStringNormal(static_cast<float>(sum), length); }

std::string ToStringNormal(float sum, int length) {
    if (sum == 0) return "0";
    const std::string text = GeneralText(sum);
    // Length 0 returns the full text here, whereas the text overload takes it as a limit of zero
    // fraction digits.
    if (length == 0) return text;
    return ToStringNormal(std::string_view(text), length);
}

std::string ToStringNormal(std::string_view origin, int length) {
    std::string text(origin);
    // The cuts below count characters from the point, which only works on plain notation, so an
    // exponent is expanded first.
    if (text.find_first_of("Ee") != std::string::npos) {
        if (auto plain = ExpandExponent(text)) text = *plain;
    }
    const size_t a = text.find('.');
    if (a == std::string::npos) return text;
    // The extra zeros let a cut reach past the end of a short fraction.
    const std::string padded = text + "0000000";
    auto cut = [&](long long n) { return padded.substr(0, static_cast<size_t>(std::clamp<long long>(n, 0, static_cast<long long>(padded.size())))); };
    auto valueOf = [](const std::string& t) {
        double v = 0;
        return TryParseDoubleAny(t, v) ? v : 0.0;
    };
    long long working = length;
    std::string t = cut(static_cast<long long>(a) + length + 1);
    // For "0.00123" and length 2 the first cut is "0.00", which reads as 0, so one more digit is
    // taken and "0.001" results. "0.00001" is still 0 after the second cut and becomes "0.0001".
    if (valueOf(t) == 0) {
        t = cut(static_cast<long long>(a) + length + 2);
        if (valueOf(t) < 0.0001) t = "0.0001";
        ++working;
    }
    // The number of removals is bounded so that trimming stops at the integer part: "10.000" with
    // length 2 is cut to "10.00", and three removals take both zeros and the point. A fourth would
    // turn 10 into 1.
    for (long long i = 0; i <= working && !t.empty() && (t.back() == '0' || t.back() == '.'); ++i) t.pop_back();
    return t;
}

std::vector<std::string> MySplit(std::string_view str, int count) {
    // A count of 0 divides to infinity or, for an empty text, NaN, and a negative count gives no
    // positive value; the test below rejects them all before a loop that would not advance. Seven
    // bytes with count 3 give ceil(2.33) = 3 pieces of 3, 3 and 1.
    const double n = std::ceil(static_cast<double>(str.size()) / static_cast<double>(count));
    std::vector<std::string> pieces;
    if (!(n > 0) || !std::isfinite(n)) return pieces;
    for (size_t start = 0; start < str.size() && pieces.size() < static_cast<size_t>(n); start += static_cast<size_t>(count)) {
        pieces.emplace_back(str.substr(start, static_cast<size_t>(count)));
    }
    return pieces;
}

namespace {
// Length in bytes of the UTF-8 sequence that starts with c.
size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    // Continuation bytes and invalid lead bytes count as one byte long.
    return 1;
}
}  // namespace

std::string TrimHeadChar(std::string_view str, std::string_view item) {
    // The empty test comes first because item[0] needs a character, and an empty item would match
    // forever in the loop below.
    if (item.empty() || Utf8Length(static_cast<unsigned char>(item[0])) != item.size()) return std::string(str);
    while (!str.empty() && str.substr(0, item.size()) == item) str.remove_prefix(item.size());
    return std::string(str);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One byte from two hexadecimal characters (blanks around allowed, as the hexadecimal number
// style does).
int HexByte(std::string_view hex, size_t at) {
    if (hex.size() < at + 2) throw std::invalid_argument("HexToColor: text too short: " + std::string(hex));
    // Blanks are trimmed after the pair is cut out, so they still take up a position: " F" reads
    // as 15, and two blanks leave nothing and throw. "3C" gives 3 * 16 + 12 = 60.
    const std::string_view pair = TrimParseBlanks(hex.substr(at, 2));
    int value = 0;
    if (pair.empty()) throw std::invalid_argument("HexToColor: not hexadecimal: " + std::string(hex));
    for (char c : pair) {
        const int d = HexDigit(c);
        if (d < 0) throw std::invalid_argument("HexToColor: not hexadecimal: " + std::string(hex));
        value = value * 16 + d;
    }
    return value;
}

engine::Color FromBits(uint32_t bits) {
    // The top eight bits are ignored, so 0x80FF8000 and 0x00FF8000 both give the opaque colour (1,
    // 0.502, 0).
    return {static_cast<float>((bits >> 16) & 0xFF) / 255.0f, static_cast<float>((bits >> 8) & 0xFF) / 255.0f,
            static_cast<float>(bits & 0xFF) / 255.0f, 1.0f};
}

}  // namespace

engine::Color HexToColor(std::string_view hex, bool alpha) {
    const float r = static_cast<float>(HexByte(hex, 0)) / 255.0f;
    const float g = static_cast<float>(HexByte(hex, 2)) / 255.0f;
    const float b = static_cast<float>(HexByte(hex, 4)) / 255.0f;
    // Characters past the last pair read are not looked at, so an eight-digit text without alpha
    // is accepted and its last pair ignored.
    const float a = alpha ? static_cast<float>(HexByte(hex, 6)) / 255.0f : 1.0f;
    return {r, g, b, a};
}

engine::Color StringToColor(std::string_view text) {
    if (text.empty()) return engine::Color::clear();
    const std::string_view digits = TrimParseBlanks(text);
    if (digits.empty()) throw std::invalid_argument("StringToColor: not hexadecimal: " + std::string(text));
    uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) throw std::invalid_argument("StringToColor: not hexadecimal: " + std::string(text));
        value = value * 16 + static_cast<uint64_t>(d);
        // Checked after each digit, so value is at most 32 bits wide before the next
        // multiplication and the 64-bit accumulator cannot wrap. Leading zeros do not count
        // against the limit.
        if (value > 0xFFFFFFFFull) throw std::invalid_argument("StringToColor: value too large: " + std::string(text));
    }
    return FromBits(static_cast<uint32_t>(value));
}

// Negative values are taken by their bit pattern: -1 has all colour bits set and gives opaque
// white.
engine::Color IntToColor(int32_t value) { return FromBits(static_cast<uint32_t>(value)); }

// At 320 dpi, 100 pixels are 50 dp.
float Pixel2DP(float pixel) { return pixel * 160.0f / engine::Screen::dpi; }
float DP2Pixel(float dp) { return engine::Screen::dpi / 160.0f * dp; }

engine::Vector3 RotatePosAroundPos(engine::Vector3 pos, engine::Vector3 center, float angle) {
    // Returns the input exactly, without the rounding that subtracting and adding the centre could
    // bring in.
    if (angle == 0) return pos;
    // Degrees to radians. Positive angles turn +x toward +z: (1, 5, 0) about the origin by 90
    // degrees lands at about (0, 5, 1).
    const float r = angle * 0.017453292f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float dx = pos.x - center.x;
    const float dz = pos.z - center.z;
    return {center.x + dx * c - dz * s, pos.y, center.z + dx * s + dz * c};
}

}  // namespace vantor::CustomExtensions
