/*
 * Adds to, compares and prints a count split into base-1000 digits held in static members. Every
 * addition ends in AddToLevel, which settles one digit and recurses upward with the carry or
 * borrow. The whole-count operations call Init first, which replaces unsaved working digits, and
 * the four-part AddCount calls Save only on success. The single-digit adders change just the
 * working copy until a caller saves it.
 */
#include "framework/core/numbers/MeasureUnitHelper.h"

#include <climits>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/text/Format.h"

namespace vantor {

namespace {

constexpr long long kScale = 1000;
constexpr const char* kThousand = "K";
constexpr const char* kMillion = "M";
constexpr const char* kBillion = "B";

}  // namespace

void MeasureUnitHelper::Init() {
    m_NormalCount = engine::PlayerPrefs::GetInt(NORAML_COUNT_KEY, 0);
    m_KillCount = engine::PlayerPrefs::GetInt(THOUSAND_COUNT_KEY, 0);
    m_MillCount = engine::PlayerPrefs::GetInt(MILLL_COUNT_KEY, 0);
    m_BillCount = engine::PlayerPrefs::GetInt(BILL_COUNT_KEY, 0);
}

void MeasureUnitHelper::Save() {
    engine::PlayerPrefs::SetInt(NORAML_COUNT_KEY, m_NormalCount);
    engine::PlayerPrefs::SetInt(THOUSAND_COUNT_KEY, m_KillCount);
    engine::PlayerPrefs::SetInt(MILLL_COUNT_KEY, m_MillCount);
    engine::PlayerPrefs::SetInt(BILL_COUNT_KEY, m_BillCount);
}

// Level 0 is units, 1 thousands, 2 millions, 3 billions.
bool MeasureUnitHelper::AddToLevel(int level, long long amount) {
    // The top digit has nowhere to carry, so it may run up to INT_MAX instead of 999. A sum
    // outside that range is refused and the digit stays as it was.
    if (level >= 3) {
        const long long billions = static_cast<long long>(m_BillCount) + amount;
        if (billions < 0 || billions > INT_MAX) return false;
        m_BillCount = static_cast<int>(billions);
        return true;
    }
    int* const digits[] = {&m_NormalCount, &m_KillCount, &m_MillCount};
    int& digit = *digits[level];
    const long long value = digit + amount;
    if (value < 0) {
        bool higherAllZero = m_BillCount == 0;
        for (int l = level + 1; l < 3; ++l) higherAllZero = higherAllZero && *digits[l] == 0;
        if (higherAllZero) return false;
        // Rounds up to the fewest thousands that bring the digit back into 0 .. 999: a value of
        // -2500 gives 3499 / 1000 = 3 and leaves 500, while -1000 gives 1 and leaves 0.
        const long long borrow = (-value + kScale - 1) / kScale;
        digit = static_cast<int>(value + borrow * kScale);
        return AddToLevel(level + 1, -borrow);
    }
    if (value < kScale) {
        digit = static_cast<int>(value);
        return true;
    }
    // The digit is written before the recursion, so a false from a higher level leaves the lower
    // ones already changed.
    digit = static_cast<int>(value % kScale);
    return AddToLevel(level + 1, value / kScale);
}

bool MeasureUnitHelper::AddCount(int index) { return AddToLevel(0, index); }
bool MeasureUnitHelper::AddThousonudCount(int index) { return AddToLevel(1, index); }
bool MeasureUnitHelper::AddMillCount(int index) { return AddToLevel(2, index); }
bool MeasureUnitHelper::AddBillCount(int index) { return AddToLevel(3, index); }

bool MeasureUnitHelper::AddCount(int BCount, int MCount, int KCount, int normal) {
    Init();
    // A failure here skips Save, so the next Init brings the stored digits back.
    const bool units = AddCount(normal);
    const bool thousands = AddThousonudCount(KCount);
    const bool millions = AddMillCount(MCount);
    const bool billions = AddBillCount(BCount);
    if (units && thousands && millions && billions) {
        Save();
        return true;
    }
    return false;
}

bool MeasureUnitHelper::CompareToTotal(int BCount, int MCount, int KCount, int normal) {
    Init();
    const int stored[] = {m_BillCount, m_MillCount, m_KillCount, m_NormalCount};
    const int given[] = {BCount, MCount, KCount, normal};
    // The highest unequal digit decides, which holds only while the given lower digits stay below
    // 1000.
    for (int i = 0; i < 4; ++i) {
        if (stored[i] != given[i]) return stored[i] > given[i];
    }
    return true;
}

namespace {
std::string ShortNumber(int whole, int fraction, const char* suffix) {
    // With 5 and 20 the sum is 5.02. A float carries about seven significant digits, so a large
    // billions value loses decimal places.
    std::string text;
    TryFormatValue(FormatArg(static_cast<float>(whole) + static_cast<float>(fraction) / 1000.0f), "", text);
    return text + suffix;
}
}  // namespace

std::string MeasureUnitHelper::GetTotalCount() {
    Init();
    if (m_BillCount != 0) return ShortNumber(m_BillCount, m_MillCount, kBillion);
    if (m_MillCount != 0) return ShortNumber(m_MillCount, m_KillCount, kMillion);
    if (m_KillCount != 0) return ShortNumber(m_KillCount, m_NormalCount, kThousand);
    return std::to_string(m_NormalCount);
}

}  // namespace vantor
