#pragma once
// Countdown and day texts: durations in seconds become "1 Day 2 Hours"-style texts, clock
// texts ("01:02:05") and phrases such as today, tomorrow or in N days. Unit and number words
// come from the language table through an injectable text source (the language table lives in
// a higher layer, which registers itself at start-up); digits and separators are fixed.
//
// Durations split with integer division truncating toward zero: days = s / 86400, hour part
// = (s mod 86400) / 3600, minute part = (s mod 3600) / 60, second part = s mod 60; a duration
// counts as at least one day when s > 86399.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "framework/core/text/Format.h"

namespace vantor {

class DateFormatHelper {
public:
    // The language table's lookups: Get returns the text of a key; GetFormat fills the text's
    // composite placeholders with the arguments (and returns an empty text unchanged).
    using TextLookup = std::function<std::string(const std::string& key)>;
    using FormatLookup = std::function<std::string(const std::string& key, std::span<const FormatArg> args)>;

    // Set once at start-up, before any formatting. An empty lookup restores the default: Get
    // returns the key itself and GetFormat formats the text that Get returns.
    static void SetTextSource(TextLookup get, FormatLookup getFormat);

    // Only the largest unit: "3<Day>", "23<Hours>", "59<Minute>", "0<Second>".
    static std::string FormatMaxUnitDayOutOne(int64_t timestamp);
    // The two largest units; the second is written even when it is 0: "1<Day>0<Hours>".
    static std::string FormatMaxUnitDayOutTwo(int64_t timestamp);
    static std::string FormatUnitDayOutTwoEx(int64_t seconds);
    // As FormatMaxUnitDayOutTwo with the numbers in colour markup: "[a1ee3e]1[-]<Day>...".
    static std::string FormatColorMaxUnitDayOutTwo(int64_t timestamp);
    // As FormatMaxUnitDayOutTwo, the whole text in colour markup: "[a1ee3e]1<Day>2<Hours>[-]".
    static std::string FormatColorMaxUnitDayOutTwoEx(int64_t timestamp);
    // Clock style: "d:HH" from one day on, else "HH:MM", else "MM:SS".
    static std::string FormatMaxUnitTimeOutTwo(int64_t timestamp);
    // Every unit from the largest present one down to seconds.
    static std::string FormatRemainTime(int64_t timestamp);
    // The two largest units, dropping a second unit that is 0. shorFormat uses the letters
    // D, H, M and S; otherwise the words of "Day", "Hours", "Min" and "Sec". lower converts the
    // finished text to lower case (ASCII letters).
    static std::string FormatSecOutTwoEx(int64_t seconds, bool shorFormat, bool lower);
    // "HH:MM:SS" when there are hours (not wrapped at 24) or showHour is set, else "MM:SS".
    static std::string FormatTime(int32_t seconds, bool showHour);
    // 1 is today, 2 tomorrow, later days the "UI_Summon_Days" phrase with the number in words
    // of dayNum - 1.
    static std::string FormatDateDayNum(int32_t dayNum);
    // A number in words built from the one-to-ten words: 15 is <Ten><Five>, 20 <Two><Ten>,
    // 21 <Two><One>; 0 and below give the empty text.
    static std::string FormatCaseDayNum(int32_t dayNum);

private:
    static std::string FormatCaseOneToTen(int32_t dayNum);
    static std::string Get(const std::string& key);
    static std::string GetFormat(const std::string& key, std::span<const FormatArg> args);
};

}  // namespace vantor
