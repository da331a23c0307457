#pragma once
// The framework's utility operations over plain values: time stamps and day checks, invariant
// number parsing and formatting, colour parsing, random orderings, arrays, enumeration names,
// creation by class name, and small geometry. (Operations over scene objects and components
// live with the scene helpers.)
//
// Time stamps are milliseconds since 1970 of two kinds that are never mixed:
//   - local-clock stamps (GetTimeStamp): the Unix time plus the device's current UTC offset,
//     i.e. the local wall-clock reading; game data stores these;
//   - UTC stamps (GetTimeStampUni, CurrentTimeMillis): true Unix time; analytics uses these.
// The operations that compare a stamp with "now" read it as a local-clock stamp.
//
// Parsing operations fed by the system's own texts throw on malformed input
// (std::invalid_argument), as their callers expect well-formed values; the configuration and
// table parsers that never fail are in Helper.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/PlatformLog.h"
#include "engine/math/Vector.h"
#include "engine/time/DateTime.h"
#include "framework/core/base/ClassRegistry.h"
#include "framework/core/base/EnumNames.h"
#include "framework/core/random/RandomHelper.h"
#include "framework/core/random/ShuffleListExtensions.h"

namespace vantor::CustomExtensions {

// 1970-01-01 00:00 in ticks (the same on every clock). Despite the name it holds ticks.
inline constexpr int64_t Jan1st1970Ms = 621'355'968'000'000'000;

// ---- Time stamps ------------------------------------------------------------------------

// UTC now in Unix milliseconds, truncated.
int64_t CurrentTimeMillis();
// The tick count as Unix milliseconds, truncated toward zero.
int64_t CurrentTimeMillis(int64_t ticks);
// Local-clock stamp of now in milliseconds (rounded half to even), as decimal text.
std::string GetTimeStamp();
// The same in seconds.
std::string GetTimeStampSec();
// UTC stamp of now in milliseconds (true Unix time), as decimal text.
std::string GetTimeStampUni();
std::string GetTimeStampUniSec();
// The value minus 1970-01-01 on its own clock, in milliseconds as a general-format number
// (a value with sub-millisecond ticks shows a fraction).
std::string GetTimeStamp(const engine::DateTime& value);
// 1970-01-01 (unspecified kind) plus the stamp's milliseconds. Throws std::invalid_argument
// when the text is no decimal 64-bit integer.
engine::DateTime GetTimeFromTimestamp(std::string_view timestamp);
// Whole seconds from the (local-clock) stamp to local now, truncated; negative for a stamp in
// the future.
int64_t GetSecFromTimestamps(std::string_view timestamp);
// Whole seconds from local now to the stamp, truncated.
int64_t GetSecToTimestamps(std::string_view timestamp);
// The stamp plus `sec` seconds, as a stamp text.
std::string GetTimeStampAfterSec(std::string_view timestamp, int sec);

// ---- Days -------------------------------------------------------------------------------
// Days compare whole local calendar dates, so they stay right across a year end, a month end
// and a change of the device's time zone.

// Days from the date stored under the player preference `dayKey` (an ISO date "yyyy-MM-dd")
// to today; stores today when at least one day has passed. A fresh key stores today and gives
// 999999; an unreadable stored text is replaced by today and gives -1; a stored date in the
// future gives a negative count and stores nothing.
int CheckIsNewDay(const std::string& dayKey);
// False for an empty text; otherwise whether the stamp's calendar date differs from today's.
bool CheckIsNewDayByTimeStamp(std::string_view timeStamp);
// -1 for an empty text; otherwise the calendar days from the stamp's date to today (0 on the
// same day, negative for a stamp on a later date).
int GetPassDayByTimeStamp(std::string_view timeStamp);
// "minutes:seconds" of the span from local now to the stamp, components without leading
// zeros (hours and days not shown; negative components for a past stamp): "5:7", "-3:-20".
std::string GetTimeStrToTimestamps(std::string_view timestamp);
// "hours:minutes:seconds" from local now to the next local midnight: "7:5:9".
std::string GetTimeStrToDayEnd();
// Runs the action and writes "<tag> 运行用时 : <milliseconds> " to the platform log.
void ProcessFuncRunTime(std::string_view tag, const std::function<void()>& run);

// ---- Invariant parsing and formatting -----------------------------------------------------

// Any number style, invariant culture. Throws std::invalid_argument when the text is no number.
float Parse2Float(std::string_view text);
double Parse2Double(std::string_view text);
// ISO-8601 or the invariant "MM/dd/yyyy[ HH:mm[:ss]]". Throws std::invalid_argument otherwise.
engine::DateTime Parse2DateTime(std::string_view text);
// Default invariant texts.
std::string ToStringEx(const engine::DateTime& value);
std::string ToStringEx(double value);
std::string ToStringEx(float value);
// The default text cut (not rounded) after `scale` fraction digits: (3.14159, 2) gives 3.14,
// (12.5, 0) gives "12." and a text without a point comes back as it is.
std::string DoubleToString(double num, int scale);
// A short decimal text with at most `length` fraction digits, trailing zeros dropped; a value
// that would show as 0 gets one more digit, and below 0.0001 shows as "0.0001". For
// non-negative values.
std::string ToStringNormal(double sum, int length);
std::string ToStringNormal(float sum, int length);
std::string ToStringNormal(std::string_view origin, int length);
// Pieces of `count` characters (bytes), the last one shorter; empty for an empty text or a
// count of 0 or below.
std::vector<std::string> MySplit(std::string_view str, int count);
// Removes leading repetitions of the one-character text `item` (a text of another length
// never matches).
std::string TrimHeadChar(std::string_view str, std::string_view item);

// ---- Colours ----------------------------------------------------------------------------

// "RRGGBB" or, with alpha, "RRGGBBAA" (no "#"). Throws std::invalid_argument for a shorter or
// non-hexadecimal text.
engine::Color HexToColor(std::string_view hex, bool alpha);
// The whole text as one hexadecimal integer, channels from bits 16-23, 8-15, 0-7, alpha 1;
// an empty text gives (0, 0, 0, 0). Throws std::invalid_argument for a non-hexadecimal text.
engine::Color StringToColor(std::string_view text);
engine::Color IntToColor(int32_t value);

// ---- Random order and arrays ------------------------------------------------------------

// Shuffles in place with a fresh system-seeded generator (not reproducible).
template <class List>
void ShuffleList(List& list) {
    ShuffleListExtensions::Shuffle(list);
}

// Moves every element into a new list in an order drawn from RandomHelper (reproducible from
// the shared seed, one draw per element); the input ends empty.
template <class T>
std::vector<T> GetRandomList(std::vector<T>& list) {
    std::vector<T> result;
    result.reserve(list.size());
    while (!list.empty()) {
        const int i = RandomHelper::Range(0, static_cast<int>(list.size()));
        // The first element equal to the one drawn leaves the input.
        auto it = std::find(list.begin(), list.end(), list[static_cast<size_t>(i)]);
        result.push_back(std::move(*it));
        list.erase(it);
    }
    return result;
}

// `length` elements from `index` on. Throws std::invalid_argument for a range outside the
// array.
template <class T>
std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
    if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > data.size()) {
        throw std::invalid_argument("SubArray: range outside the array");
    }
    return std::vector<T>(data.begin() + index, data.begin() + index + length);
}

// The member of E with this name (case-sensitive; see ParseEnumName). Throws
// std::invalid_argument for a name that is no member.
template <class E>
    requires std::is_enum_v<E>
E GetStringEnum(std::string_view text) {
    if (auto value = ParseEnumName<E>(text, false)) return *value;
    throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
}

// ---- Classes by name --------------------------------------------------------------------

// A new instance of the class registered under className (see ClassRegistry), as a T. Empty
// for an empty name, an unknown class (with an error line on the platform log), a class that
// is no T, or a failed construction (also logged).
template <class T>
std::shared_ptr<T> CreateHandler(std::string_view className) {
    if (className.empty()) return nullptr;
    const ClassInfo* info = ClassRegistry::Find(className);
    if (!info || info->fullName() != className) {
        engine::PlatformLog::Error("Not Find Handler Class:" + std::string(className));
        return nullptr;
    }
    try {
        return info->Create<T>();
    } catch (const std::exception& e) {
        engine::PlatformLog::Error(e.what());
    } catch (...) {
        engine::PlatformLog::Error("CreateHandler: construction of " + std::string(className) + " failed");
    }
    return nullptr;
}

// The registered class with exactly this full name, else the first with this simple name.
inline const ClassInfo* GetTypeByName(std::string_view typeName) { return ClassRegistry::Find(typeName); }

// The distribution channel.
inline std::string GetSDKChannel() { return "googleplay"; }

// ---- Geometry and screen ----------------------------------------------------------------

// pixel * 160 / screen dpi, and the reverse.
float Pixel2DP(float pixel);
float DP2Pixel(float dp);
// Rotates pos about centre in the x-z plane by `angle` degrees; y is kept.
engine::Vector3 RotatePosAroundPos(engine::Vector3 pos, engine::Vector3 center, float angle);

}  // namespace vantor::CustomExtensions
