/*
 * Sorts the player into a value class by ad revenue and chooses the interstitial pacing for that
 * class. GetUserValueType finds the income rule for the round count and, at a new tag, hands its
 * result to Classify, which stores the class with the rule's index in the player data and reports
 * it. The stored index keeps later calls at the same tag from classifying again. ChangeInterConfig
 * works from the stored class, not from a fresh one, so the class has to be saved before the
 * pacing is applied.
 */
#include "game/data/UserValueJudgeUtil.h"

#include <exception>

#include "engine/base/PlatformLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/DateTime.h"
#include "engine/time/WallClock.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/res/TableConvert.h"
#include "framework/sdk/ads/AdsMgr.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/DataServices.h"
#include "game/data/GameData.h"

namespace gin {

namespace {

// The result is borrowed from the player data, and null means either no player data or no tag yet.
// GetUserValueType finishes with the pointer before Classify changes the stored tag.
const LevelTagWithIncomeData* StoredTag() {
    const GameData* data = GameData::Current();
    return data ? data->levelTagWithIncomeData.get() : nullptr;
}

// Guards against a saved number outside the enum. The range test relies on Unknown being the
// lowest value and NoLowHigh the highest.
bool KnownClass(UserValueType t) {
    const int v = static_cast<int>(t);
    return v >= static_cast<int>(UserValueType::Unknown) && v <= static_cast<int>(UserValueType::NoLowHigh);
}

// The single exit for a new classification. Without player data nothing is stored, but the event
// still goes out and the class is still returned.
UserValueType Classify(int index, UserValueType type, int level, double arpu, int day) {
    if (GameData* data = GameData::Current()) data->SetLevelTagWithIncomeData(index, type);
    vantor::CustomDataAnalysisTools::Reprot_w_level_difficulty_control(level, static_cast<int>(type), arpu, day);
    return type;
}

const char* ChannelName(ChannelType c) {
    switch (c) {
        case ChannelType::Other: return "Other";
        case ChannelType::Adjoe: return "Adjoe";
        default: return "Taurusx";
    }
}

const char* ClassName(UserValueType t) {
    switch (t) {
        case UserValueType::Low: return "Low";
        case UserValueType::Middle: return "Middle";
        case UserValueType::High: return "High";
        case UserValueType::NoLowHigh: return "NoLowHigh";
        default: return "Unknown";
    }
}

// Refuses negative numbers as well as text that does not parse as a 32-bit integer.
bool NonNegativeInt(std::string_view text) {
    int32_t v = 0;
    return vantor::TryParseInt32(text, v) && v >= 0;
}

// The interstitial pacing: "|"-separated non-negative integers (empty parts allowed).
bool InterCdValid(const std::string& text) {
    for (std::string_view part : vantor::TableConvert::Split(text, '|'))
        if (!part.empty() && !NonNegativeInt(part)) return false;
    return true;
}

// The per-level pacing: a head entry, then ";"-separated entries each led by a non-negative level.
bool InterArgsCdValid(const std::string& text) {
    const auto entries = vantor::TableConvert::Split(text, ';');
    // Starts at 1 because the head entry has another form and is not checked here. In a later
    // entry such as "5-30" only the leading 5 is checked.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].empty()) continue;
        // Copies the piece out of the temporary list; a reference to it would dangle after this
        // statement.
        const auto level = vantor::TableConvert::Split(entries[i], '-').front();
        if (!NonNegativeInt(level)) return false;
    }
    return true;
}

}  // namespace

// The lambda captures nothing and looks the singleton up on each call, so DataServices holds no
// pointer to this object.
UserValueJudgeUtil::UserValueJudgeUtil() {
    // The saved records re-apply the pacing after every classification through this seam.
    DataServices::S().changeInterConfig = [](bool open) { UserValueJudgeUtil::S().ChangeInterConfig(open); };
}

UserValueType UserValueJudgeUtil::StoredUserValueType() {
    const LevelTagWithIncomeData* tag = StoredTag();
    if (!tag) return UserValueType::Unknown;
    return KnownClass(tag->userType) ? tag->userType : UserValueType::Unknown;
}

bool UserValueJudgeUtil::CanOpenActivityByCountry() {
    std::string code = vantor::DataAnalysisMgr::GetCountryCodeSync();
    // Accepts just two capital ASCII letters. Codes such as "us" or "USA" are replaced by the
    // default country before the comparison.
    const bool valid = code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
    if (!valid) code = vantor::DataAnalysisMgr::kDefaultCountryCode;
    return code == "US";
}

int UserValueJudgeUtil::GetLevelTagIndex(int level, const std::optional<std::vector<LevelIncomeRule>>& rules) {
    if (!rules || rules->empty()) return -1;
    // Searches from the end for the last rule whose level lies below the player's, which needs the
    // rules in ascending order. With rule levels 0, 10 and 30, level 10 gives index 0 and level 11
    // gives index 1; level 0 gives -1.
    for (int i = static_cast<int>(rules->size()) - 1; i >= 0; --i)
        if ((*rules)[static_cast<size_t>(i)].level < level) return i;
    return -1;
}

int UserValueJudgeUtil::GetInstallDay() {
    const GameData* data = GameData::Current();
    if (!data || data->FirstPlayDate_Android.empty()) return 0;
    const auto installed = engine::DateTime::Parse(data->FirstPlayDate_Android);
    if (!installed) return 0;
    // Counts calendar dates in place of full 24-hour spans: an install at 23:50 is one day old at
    // 00:10. A clock set back can make the result negative.
    return (engine::WallClock::UtcNow().Date() - installed->Date()).Days();
}

// Returns the state after the call. A missing key counts as "taurusx", so the first toggle stores
// "adjoe" and returns false.
bool UserValueJudgeUtil::Cheat_IsTaurusx(bool toggle) {
    const std::string current = engine::PlayerPrefs::GetString(vantor::DataAnalysisMgr::kChannelKey, "taurusx");
    if (!toggle) return current == "taurusx";
    const std::string next = current == "taurusx" ? "adjoe" : "taurusx";
    engine::PlayerPrefs::SetString(vantor::DataAnalysisMgr::kChannelKey, next);
    return next == "taurusx";
}

// Rules, in order: outside the United States nothing is classified. A negative level, a missing
// strategy or a level that does not reach a new tag answers the stored class. At a new tag: no
// measured revenue is Low; revenue at or above the high rule is High; strictly between the middle
// bounds is Middle; the first low rule that matches (revenue at most its bound and, with the
// install day taken as at least 1, the day at most its days_lte, or after its days_gt when that
// is 1 or more) is Low; otherwise NoLowHigh.
UserValueType UserValueJudgeUtil::GetUserValueType(int level) {
    try {
        if (!CanOpenActivityByCountry()) return UserValueType::Unknown;
        const LevelTagWithIncomeData* stored = StoredTag();
        const UserValueType storedType = StoredUserValueType();
        if (level < 0) return storedType;
        _config = ClientRemoteConfigMgr::S().GetMatchedIncomeStrategy();
        if (!_config) return storedType;
        const int index = GetLevelTagIndex(level, _config->level_income_rules);
        // A different index is enough to classify again, whether it is higher or lower than the
        // stored one.
        if (index < 0 || (stored && stored->Index == index)) return storedType;
        const int day = GetInstallDay();
        const vantor::AdsRevenueSaveInfo revenue = vantor::DataAnalysisMgr::GetAdsRevenueSaveInfo();
        const double arpu = revenue.cau;
        // Comes before the rule's parts are checked, so a player without measured revenue is Low
        // even when the rule is incomplete.
        if (arpu == -999) return Classify(index, UserValueType::Low, level, -999, day);
        const LevelIncomeRule& rule = _config->level_income_rules->at(static_cast<size_t>(index));
        // Returns without Classify, so the stored tag stays as it was and the next call tries this
        // rule again.
        if (!rule.high_arpu || !rule.middle_arpu || !rule.low_arpu) return UserValueType::Unknown;
        if (arpu >= rule.high_arpu->revenue_gte) return Classify(index, UserValueType::High, level, arpu, day);
        // Both bounds are exclusive. With l_r 1, h_r 5 and a high rule at 5, revenue 5 is already
        // High, while revenue 1 goes on to the low rules.
        if (rule.middle_arpu->l_r < arpu && arpu < rule.middle_arpu->h_r)
            return Classify(index, UserValueType::Middle, level, arpu, day);
        // The install day itself counts as day 1, so days_lte 1 covers both day 0 and day 1. An
        // absent days_lte reads as 0 and can never match.
        const int d = day > 1 ? day : 1;
        for (const LowArpu& low : *rule.low_arpu) {
            // A days_gt below 1 switches the second test off. With days_lte 3 and days_gt 7, days
            // 0 to 3 and days from 8 on match, but days 4 to 7 do not.
            if (arpu <= low.revenue_lte && (d <= low.days_lte || (low.days_gt >= 1 && day > low.days_gt)))
                return Classify(index, UserValueType::Low, level, arpu, day);
        }
        return Classify(index, UserValueType::NoLowHigh, level, arpu, day);
    } catch (const std::exception&) {
        // This branch stores nothing; Unknown is just the answer to this call.
        return UserValueType::Unknown;
    }
}

void UserValueJudgeUtil::ChangeInterConfig(bool /*open*/) {
    _interVideoStrategy = ClientRemoteConfigMgr::S().GetMatchedInterVideoStrategy();
    const UserValueType type = StoredUserValueType();
    if (!_interVideoStrategy) {
        engine::PlatformLog::Error("_interVideoStrategy == null");
        return;
    }
    std::shared_ptr<InterVideoConfig> entry;
    switch (type) {
        case UserValueType::Low: entry = _interVideoStrategy->lv; break;
        case UserValueType::Middle: entry = _interVideoStrategy->mv; break;
        case UserValueType::High: entry = _interVideoStrategy->hv; break;
        // Unknown and NoLowHigh both end up here.
        default: entry = _interVideoStrategy->dv; break;
    }
    // A class without its own entry takes the default entry; without either nothing changes.
    if (!entry) entry = _interVideoStrategy->dv;
    if (!entry) {
        engine::PlatformLog::Warning(std::string("[UserValueJudgeUtil] no pacing entry for ") + ClassName(type));
        return;
    }
    // An absent text becomes an empty one, which passes its check and is handed on like any other.
    const std::string ic = entry->ic.value_or("");
    const std::string ica = entry->ica.value_or("");
    // The two texts are judged separately, so a bad one does not hold back the other. The event
    // and the log line below carry both as configured, even when one was refused.
    const bool icValid = InterCdValid(ic);
    const bool icaValid = InterArgsCdValid(ica);
    if (!icValid || !icaValid)
        engine::PlatformLog::Warning("[UserValueJudgeUtil] pacing \"" + (icValid ? ica : ic) +
                                     "\" has numbers out of range; the ads manager keeps its pacing");
    auto& ads = vantor::AdsMgr::S();
    if (icValid) ads.InitRemoteInterCd(ic);
    if (icaValid) ads.InitRemoteInterArgsCd(ica, true);
    vantor::CustomDataAnalysisTools::SendCustomEvent("w_intercd_control", {{"extra_str_1", ic}, {"extra_str_2", ica}});
    vantor::SdkDebugLogTool::LogInfo(std::string("[AdsMgr] w_intercd_control: ") +
                                     ChannelName(ClientRemoteConfigMgr::S().GetCurrentChannelType()) + " " +
                                     ClassName(type) + " " + ic + " " + ica);
}

// Reads the stored class and never starts a classification.
bool UserValueJudgeUtil::IsLowUser() const { return StoredUserValueType() == UserValueType::Low; }

}  // namespace gin
