#pragma once
// One large non-negative count, beyond what a 32-bit integer holds, kept in player preferences
// as four base-1000 digits (units, thousands, millions, billions), with carrying addition,
// comparison and a short text with the suffixes K, M and B.
//
// The preferences are the truth: every public operation except the single-digit adders starts
// by reading them (Init), so the static digits are only a working copy.
#include <string>

namespace vantor {

class MeasureUnitHelper {
public:
    static constexpr const char* NORAML_COUNT_KEY = "normal_count_key";
    static constexpr const char* THOUSAND_COUNT_KEY = "thousand_count_key";
    static constexpr const char* MILLL_COUNT_KEY = "mill_count_key";
    static constexpr const char* BILL_COUNT_KEY = "Bill_count_key";

    // Reads the four digits from player preferences (0 when absent).
    static void Init();
    // Writes the four digits to player preferences.
    static void Save();

    // Adds a signed amount given per digit, lowest digit first, with carry and borrow; stores
    // the result only when every digit's addition succeeded (the count never goes below 0).
    static bool AddCount(int BCount, int MCount, int KCount, int normal);

    // Add a signed amount to one digit of the working copy, carrying into and borrowing from
    // the digits above. False when the count would go below 0.
    static bool AddCount(int index);
    static bool AddThousonudCount(int index);
    static bool AddMillCount(int index);
    static bool AddBillCount(int index);

    // Whether the stored count is at least the given one.
    static bool CompareToTotal(int BCount, int MCount, int KCount, int normal);

    // The stored count as "1.234B", "5.02K" or plain units ("999").
    static std::string GetTotalCount();

    // The working copy, for inspection.
    static int billCount() { return m_BillCount; }
    static int millCount() { return m_MillCount; }
    static int killCount() { return m_KillCount; }
    static int normalCount() { return m_NormalCount; }

private:
    static bool AddToLevel(int level, long long amount);

    static inline int m_BillCount = 0;
    static inline int m_MillCount = 0;
    static inline int m_KillCount = 0;
    static inline int m_NormalCount = 0;
};

}  // namespace vantor
