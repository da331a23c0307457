/*
 * Turns second counts and day numbers into display text. Split breaks a duration into unit parts,
 * the formatters choose which parts to show, and unit and number words come through Get, while the
 * clock forms pad their digits with D2 and need no words. The two lookups are shared by all
 * formatters and replaced together by SetTextSource.
 */
#include "framework/core/time/DateFormatHelper.h"

#include <utility>

namespace vantor {

namespace {

// A function-local static is built on first use, so the lookup exists even if it is set during
// another file's static initialisation.
DateFormatHelper::TextLookup& TextSource() {
    static DateFormatHelper::TextLookup lookup;
    return lookup;
}
DateFormatHelper::FormatLookup& FormatSource() {
    static DateFormatHelper::FormatLookup lookup;
    return lookup;
}

struct Parts {
    int64_t total, days, hours, minutes, seconds;
    bool atLeastOneDay() const { return total > 86399; }
};

// Each part is taken from s itself: 93784 gives 1 day, 2 hours (7384 / 3600), 3 minutes (184 / 60)
// and 4 seconds.
Parts Split(int64_t s) { return {s, s / 86400, (s % 86400) / 3600, (s % 3600) / 60, s % 60}; }

std::string Num(int64_t v) { return std::to_string(v); }

// At least two digits, zero-padded; a minus sign comes in front of the digits.
std::string D2(int64_t v) {
    const bool negative = v < 0;
    // The negation is done unsigned because the lowest int64_t has no positive counterpart and
    // would overflow. D2(-5) gives "-05".
    std::string digits = std::to_string(negative ? -static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

constexpr const char* kColor = "[a1ee3e]";
constexpr const char* kColorEnd = "[-]";

}  // namespace

void DateFormatHelper::SetTextSource(TextLookup get, FormatLookup getFormat) {
    TextSource() = std::move(get);
    FormatSource() = std::move(getFormat);
}

std::string DateFormatHelper::Get(const std::string& key) {
    const TextLookup& lookup = TextSource();
    return lookup ? lookup(key) : key;
}

std::string DateFormatHelper::GetFormat(const std::string& key, std::span<const FormatArg> args) {
    const FormatLookup& lookup = FormatSource();
    // A registered format lookup takes over completely. Without one, the text still comes through
    // Get, so setting only the text lookup is enough to have its placeholders filled.
    if (lookup) return lookup(key, args);
    const std::string text = Get(key);
    return text.empty() ? text : Format(text, args);
}

namespace {

// The four values shared by the "two largest units" forms.
struct TwoUnits {
    std::string first, firstUnit, second, secondUnit;
};

// The unit words arrive as arguments because Get is private to the class. Below one hour the pair
// is always minutes and seconds, so 45 gives 0 minutes and 45 seconds; 90000 gives 1 day and 1
// hour.
TwoUnits TwoLargest(int64_t timestamp, const std::string& day, const std::string& hours,
                           const std::string& minute, const std::string& second) {
    const Parts p = Split(timestamp);
    if (p.atLeastOneDay()) return {Num(p.days), day, Num(p.hours), hours};
    if (p.hours >= 1) return {Num(p.hours), hours, Num(p.minutes), minute};
    return {Num(p.minutes), minute, Num(p.seconds), second};
}

}  // namespace

std::string DateFormatHelper::FormatMaxUnitDayOutOne(int64_t timestamp) {
    const Parts p = Split(timestamp);
    if (p.atLeastOneDay()) return Num(p.days) + Get("Day");
    if (p.hours >= 1) return Num(p.hours) + Get("Hours");
    if (p.minutes >= 1) return Num(p.minutes) + Get("Minute");
    return Num(p.seconds) + Get("Second");
}

std::string DateFormatHelper::FormatMaxUnitDayOutTwo(int64_t timestamp) {
    const TwoUnits t = TwoLargest(timestamp, Get("Day"), Get("Hours"), Get("Minute"), Get("Second"));
    return t.first + t.firstUnit + t.second + t.secondUnit;
}

std::string DateFormatHelper::FormatUnitDayOutTwoEx(int64_t seconds) { return FormatMaxUnitDayOutTwo(seconds); }

std::string DateFormatHelper::FormatColorMaxUnitDayOutTwo(int64_t timestamp) {
    const TwoUnits t = TwoLargest(timestamp, Get("Day"), Get("Hours"), Get("Minute"), Get("Second"));
    return kColor + t.first + kColorEnd + t.firstUnit + kColor + t.second + kColorEnd + t.secondUnit;
}

std::string DateFormatHelper::FormatColorMaxUnitDayOutTwoEx(int64_t timestamp) {
    const TwoUnits t = TwoLargest(timestamp, Get("Day"), Get("Hours"), Get("Minute"), Get("Second"));
    return kColor + t.first + t.firstUnit + t.second + t.secondUnit + kColorEnd;
}

// The day count is not padded, but the other numbers are: 93784 gives "1:02", 7384 gives "02:03"
// and 184 gives "03:04". The text itself does not say which units it shows.
std::string DateFormatHelper::FormatMaxUnitTimeOutTwo(int64_t timestamp) {
    const Parts p = Split(timestamp);
    if (p.atLeastOneDay()) return Num(p.days) + ":" + D2(p.hours);
    if (p.hours >= 1) return D2(p.hours) + ":" + D2(p.minutes);
    return D2(p.minutes) + ":" + D2(p.seconds);
}

std::string DateFormatHelper::FormatRemainTime(int64_t timestamp) {
    const Parts p = Split(timestamp);
    // Each longer text is built on the shorter one, so units below the largest appear even when
    // they are 0: 86400 gives 1 day, 0 hours, 0 minutes and 0 seconds.
    const std::string secondsText = Num(p.seconds) + Get("Second");
    const std::string minutesText = Num(p.minutes) + Get("Minute") + secondsText;
    const std::string hoursText = Num(p.hours) + Get("Hours") + minutesText;
    if (p.atLeastOneDay()) return Num(p.days) + Get("Day") + hoursText;
    if (p.hours >= 1) return hoursText;
    if (p.minutes >= 1) return minutesText;
    return secondsText;
}

std::string DateFormatHelper::FormatSecOutTwoEx(int64_t seconds, bool shorFormat, bool lower) {
    const std::string day = shorFormat ? "D" : Get("Day");
    const std::string hour = shorFormat ? "H" : Get("Hours");
    const std::string minute = shorFormat ? "M" : Get("Min");
    const std::string second = shorFormat ? "S" : Get("Sec");
    const Parts p = Split(seconds);
    // Only the second unit can be dropped. In the short format 3600 gives "1H", 90061 gives "1D1H"
    // with the rest cut off, 45 gives "0M45S" and 0 gives "0M".
    std::string text;
    if (p.atLeastOneDay()) {
        text = Num(p.days) + day + (p.hours == 0 ? "" : Num(p.hours) + hour);
    } else if (p.hours >= 1) {
        text = Num(p.hours) + hour + (p.minutes == 0 ? "" : Num(p.minutes) + minute);
    } else {
        text = Num(p.minutes) + minute + (p.seconds == 0 ? "" : Num(p.seconds) + second);
    }
    if (lower) {
        for (char& c : text) {
            // Bytes outside A to Z stay as they are, so multi-byte UTF-8 characters in translated
            // unit words are not damaged.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string DateFormatHelper::FormatTime(int32_t seconds, bool showHour) {
    const int32_t hours = seconds / 3600;
    const int32_t minutes = (seconds % 3600) / 60;
    const int32_t secs = seconds % 60;
    // With 125 seconds the result is "02:05", or "00:02:05" when showHour is set.
    if (hours != 0 || showHour) return D2(hours) + ":" + D2(minutes) + ":" + D2(secs);
    return D2(minutes) + ":" + D2(secs);
}

std::string DateFormatHelper::FormatDateDayNum(int32_t dayNum) {
    if (dayNum == 2) return Get("UI_Summon_Tomorrow");
    if (dayNum == 1) return Get("UI_Summon_Today");
    // Day 1 is today, so the phrase counts the days after it: dayNum 4 is written with the word
    // for three.
    const FormatArg args[] = {FormatArg(FormatCaseDayNum(dayNum - 1))};
    return GetFormat("UI_Summon_Days", args);
}

std::string DateFormatHelper::FormatCaseDayNum(int32_t dayNum) {
    if (dayNum <= 10) return FormatCaseOneToTen(dayNum);
    // The teens need their own branch: the general rule below would write 15 as One Five instead
    // of Ten Five.
    if (dayNum < 20) return FormatCaseOneToTen(10) + FormatCaseOneToTen(dayNum % 10);
    const int32_t ones = dayNum % 10;
    // A ones digit of 0 becomes the word for ten, so 30 is Three Ten. The tens value must itself
    // be at most 10 to have a word, which holds up to 109.
    return FormatCaseOneToTen(dayNum / 10) + FormatCaseOneToTen(ones == 0 ? 10 : ones);
}

std::string DateFormatHelper::FormatCaseOneToTen(int32_t dayNum) {
    static const char* const kWords[] = {"One", "Two", "Three", "Four", "Five",
                                         "Six", "Seven", "Eight", "Nine", "Ten"};
    if (dayNum < 1 || dayNum > 10) return "";
    return Get(kWords[dayNum - 1]);
}

}  // namespace vantor
