#pragma once
// The records into which the client remote configuration reads its JSON values. Each value is
// one wrapper with a label ("type") and three channel variants: "tr" (the default, also used
// for the Taurusx channel and as the fallback of the other two), "aj" (Adjoe) and "or" (Other).
// Members are the JSON member names; absent members keep their initial values (none for
// records, lists and texts, 0 for numbers); unknown members are ignored. Holders never modify
// a record once read, so they are handed out as shared const objects.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonFields.h"

namespace gin {

// ---- Income rules -------------------------------------------------------------------------
struct HighArpu {
    double revenue_gte = 0;  // cumulated ad revenue at or above which the player is of high value
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct MiddleArpu {
    double l_r = 0, h_r = 0;  // revenue strictly between them: middle value
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct LowArpu {
    int days_lte = 0, days_gt = 0;
    double revenue_lte = 0;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct LevelIncomeRule {
    int level = 0;
    std::shared_ptr<HighArpu> high_arpu;
    std::shared_ptr<MiddleArpu> middle_arpu;
    std::optional<std::vector<LowArpu>> low_arpu;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct IncomeStrategy {
    std::optional<std::vector<LevelIncomeRule>> level_income_rules;  // ascending "level"
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};

// ---- Interstitial pacing ------------------------------------------------------------------
struct InterVideoConfig {
    std::optional<std::string> ic;   // "|"-separated pacing of the ads manager
    std::optional<std::string> ica;  // per-level pacing entries
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct ChannelInterVideoStrategy {
    // dv: users of value Unknown or NoLowHigh; hv, mv, lv: high, middle, low.
    std::shared_ptr<InterVideoConfig> dv, hv, mv, lv;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};

// ---- Activity limits ----------------------------------------------------------------------
struct LimitRule {
    std::optional<std::string> name, extra;
    int level = 0;
    double revenue = 0;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct LimitRuleStrategy {
    std::optional<std::vector<LimitRule>> limit_rules;
    std::optional<std::string> ha, la;  // "|"-separated activity type names
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};

// ---- User-value steering ------------------------------------------------------------------
struct WinRateControlConfig {
    double lowEdge = 0, lowHigh = 0, midHigh = 0, highEdge = 0;  // ascending win-rate thresholds
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct DifficultyWeights {
    int d_1 = 0, d_2 = 0, d_3 = 0, d_4 = 0, d_5 = 0, d_6 = 0;  // weights of deal difficulties 1..6
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct RandomRoundCardConfig {
    std::shared_ptr<DifficultyWeights> p_w;  // the player's dealt hand
    std::shared_ptr<DifficultyWeights> a_w;  // the computer opponent's
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct RateGameConfig {
    std::shared_ptr<WinRateControlConfig> rate;
    std::shared_ptr<RandomRoundCardConfig> cards;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct ChannelUserValueGameConfig {
    std::shared_ptr<RateGameConfig> hv, mv, lv;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};

// ---- Round win-rate A/B test --------------------------------------------------------------
struct ChannelRoundWinRateABConfig {
    int isUseBOpt = 0;       // 1: use the B file of the card-configuration table
    int isWinStreakOpt = 0;  // the steering layer's win-streak option
    std::shared_ptr<WinRateControlConfig> rb3;  // while the round count is at most 30
    std::shared_ptr<WinRateControlConfig> ra3;  // after that
    std::shared_ptr<RandomRoundCardConfig> cards;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};

// ---- Wrappers -----------------------------------------------------------------------------
template <class Variant>
struct RemoteConfigWrapper {
    std::optional<std::string> type;  // the configuration's label
    std::shared_ptr<Variant> tr, aj;
    std::shared_ptr<Variant> or_;  // JSON member "or"

    void ReadJson(const json_fields::Json& j) {
        json_fields::Read(j, "type", type);
        json_fields::Read(j, "tr", tr);
        json_fields::Read(j, "aj", aj);
        json_fields::Read(j, "or", or_);
    }
    void WriteJson(json_fields::Json& j) const {
        json_fields::Write(j, "type", type);
        json_fields::Write(j, "tr", tr);
        json_fields::Write(j, "aj", aj);
        json_fields::Write(j, "or", or_);
    }
};

struct IncomeRuleConfig : RemoteConfigWrapper<IncomeStrategy> {};                         // "IncomeRuleConfigAll"
struct InterVideoRulerConfig : RemoteConfigWrapper<ChannelInterVideoStrategy> {};         // "InterVideoConfigAll"
struct LimitRuleRuleWrapper : RemoteConfigWrapper<LimitRuleStrategy> {};                  // "LimitConfigAll"
struct UserValueGameConfigWrapper : RemoteConfigWrapper<ChannelUserValueGameConfig> {};   // "UserValueGameConfigAll"
struct RoundWinRateABConfigWrapper : RemoteConfigWrapper<ChannelRoundWinRateABConfig> {}; // "RoundWinRateABConfigNew"

// ---- Declared, not read from any key ------------------------------------------------------
enum class E_UserTypeActivity { UnKnown = 0, DoubleExpRankActivity = 5 };
enum class RewardType { Coin = 0, Prop_Undo = 1, Prop_CardTracker = 2, Prop_Tip = 3, None = 999 };

struct RewardItem {
    RewardType rewardType = RewardType::Coin;
    int Count = 0;
    bool IsDouble = false;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};
struct UserTypeActivityConfig {
    E_UserTypeActivity activityType = E_UserTypeActivity::UnKnown;
    int openLevel = 0, duration = 0, targetProgress = 0;
    std::optional<std::vector<RewardItem>> rewardItems;
    void ReadJson(const json_fields::Json& j);
    void WriteJson(json_fields::Json& j) const;
};

// Reads a record from JSON text; none (without throwing) for text that is not a JSON object of
// the record's shape.
template <class T>
std::shared_ptr<const T> ParseRemoteRecord(std::string_view text) {
    try {
        auto j = json_fields::Json::parse(text);
        if (!j.is_object()) return nullptr;
        auto out = std::make_shared<T>();
        out->ReadJson(j);
        return out;
    } catch (const json_fields::Json::exception&) {
        return nullptr;
    } catch (const std::invalid_argument&) {
        return nullptr;
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

template <class T>
std::string ToJsonText(const T& record) {
    return json_fields::ToValue(record).dump();
}

}  // namespace gin
