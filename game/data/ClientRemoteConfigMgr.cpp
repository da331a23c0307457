/*
 * Turns remote configuration texts into records, flags and numbers, and keeps copies in the player
 * preferences so the last good values are there before the network answers. Init loads the local
 * copies and subscribes to the events; the remote-finished event then runs the fetches, which
 * replace, persist and report the values. The getters pick the variant of the current channel from
 * the held records. Some settings follow the newest remote value, while others are pinned by the
 * first one stored, so the order of reading and fetching matters for them.
 */
#include "game/data/ClientRemoteConfigMgr.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/base/PlatformLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/WallClock.h"
#include "framework/core/numbers/NumberParse.h"
#include "framework/res/TableConvert.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "framework/sdk/services/SdkServices.h"
#include "game/data/UserValueJudgeUtil.h"

namespace gin {
namespace {

void LogFailure(const char* operation, const std::exception& ex) {
    engine::PlatformLog::Error(std::string("[ClientRemoteConfigMgr] ") + operation + " failed: " + ex.what());
}

// The channel's variant, falling back to the default one; a failure is logged as the operation's.
template <class Variant>
std::shared_ptr<const Variant> Matched(const RemoteConfigWrapper<Variant>* wrapper, ChannelType channel,
                                       const char* operation) {
    try {
        if (!wrapper) return nullptr;
        // The result shares ownership of the variant, so a caller's pointer stays valid when a
        // later fetch replaces the whole record.
        std::shared_ptr<Variant> chosen;
        if (channel == ChannelType::Other) chosen = wrapper->or_;
        else if (channel == ChannelType::Adjoe) chosen = wrapper->aj;
        else chosen = wrapper->tr;
        // The `tr` variant doubles as the fallback for a channel that has none of its own. It may
        // be missing too, so callers must expect null.
        return chosen ? chosen : wrapper->tr;
    } catch (const std::exception& ex) {
        LogFailure(operation, ex);
        return nullptr;
    }
}

std::string Persisted(const char* key) { return std::string(key) + ClientRemoteConfigMgr::kPersistedSuffix; }

// `out` is written only on success, so a caller's earlier value survives a bad text.
bool ParseInt(std::string_view text, int& out) {
    int32_t v = 0;
    if (!vantor::TryParseInt32(text, v)) return false;
    out = v;
    return true;
}

// A steering number from a remote text: the parsed value when it lies in [lo, hi]; a value out
// of range gives the default with a warning; a text that is no integer keeps `current`. `valid`
// turns false unless the value was taken as given.
int CheckedNumber(std::string_view text, int lo, int hi, int fallback, int current, const char* what, bool& valid) {
    int v = 0;
    if (!ParseInt(text, v)) {
        valid = false;
        return current;
    }
    if (v >= lo && v <= hi) return v;
    valid = false;
    engine::PlatformLog::Warning(std::string("[ClientRemoteConfigMgr] ") + what + " " + std::to_string(v) +
                                 " is out of range; the default " + std::to_string(fallback) + " applies");
    return fallback;
}

// Compares whole entries, not substrings: "ab|c" contains "ab" and "c" but not "a". A missing or
// empty list contains nothing.
bool ListContains(const std::optional<std::string>& list, const std::string& item) {
    if (!list || list->empty()) return false;
    for (std::string_view part : vantor::TableConvert::Split(*list, '|'))
        if (part == item) return true;
    return false;
}

// Accepts a reward by name or by the number of its enum value. Names are tried first; a number is
// accepted only if it belongs to a type in the table, and anything else gives no type.
std::optional<RewardType> ParseRewardType(std::string_view text) {
    static const std::pair<const char*, RewardType> kNames[] = {{"Coin", RewardType::Coin},
                                                                {"Prop_Undo", RewardType::Prop_Undo},
                                                                {"Prop_CardTracker", RewardType::Prop_CardTracker},
                                                                {"Prop_Tip", RewardType::Prop_Tip},
                                                                {"None", RewardType::None}};
    for (const auto& [name, type] : kNames)
        if (text == name) return type;
    int v = 0;
    if (!ParseInt(text, v)) return std::nullopt;
    for (const auto& [name, type] : kNames)
        if (static_cast<int>(type) == v) return type;
    return std::nullopt;
}

}  // namespace

// Empty values are dropped, so callers need not check before reporting.
void ReportUserSegment(const std::string& key, const std::string& value) {
    if (value.empty()) return;
    vantor::CustomDataAnalysisTools::SendCustomEvent("s_user_segment", {{"item_id", key}, {"type", value}});
}

// An installed `m_Channel` source overrides the analytics library. Of the library's numbers only 0
// and 2 have their own channel; every other one, unknown ones included, counts as Taurusx.
ChannelType ClientRemoteConfigMgr::GetCurrentChannelType() const {
    if (m_Channel) return m_Channel();
    switch (vantor::DataAnalysisMgr::GetChannelType()) {
        case 0: return ChannelType::Other;
        case 2: return ChannelType::Adjoe;
        default: return ChannelType::Taurusx;
    }
}

// The handlers hold a pointer to this object, so they must leave the bus before it goes. The event
// and method pairs must match those registered in Init, and without Init there is nothing to
// remove.
ClientRemoteConfigMgr::~ClientRemoteConfigMgr() {
    if (!m_isInit) return;
    auto& bus = vantor::EventSystem::S();
    bus.UnRegister(vantor::SDKEventID::OnFirebaseRemoteFinish, vantor::OnEvent(this, &ClientRemoteConfigMgr::OnRemoteFinishEvent));
    bus.UnRegister(vantor::SDKEventID::AdjustAttributionChanged, vantor::OnEvent(this, &ClientRemoteConfigMgr::OnAttributionEvent));
}

// A second call does nothing, which also keeps the handlers from being registered twice. The local
// values are loaded before the subscriptions, so a remote answer finds a complete starting state
// to replace.
void ClientRemoteConfigMgr::Init() {
    if (m_isInit) return;
    m_isInit = true;
    FetchIncomeRuleConfigFromLocal();
    FetchLimitConfigFromLocal();
    FetchInterVideoConfigFromLocal();
    FetchUserValueGameConfigFromLocal();
    FetchDailyFirstGameCardConfigFromLocal();
    FetchGameControlSystemFromLocal();
    InitLocalDoubleExpRankActivityConfig();
    FetchRoundWinRateABConfigFromLocal();
    auto& bus = vantor::EventSystem::S();
    bus.Register(vantor::SDKEventID::OnFirebaseRemoteFinish, vantor::OnEvent(this, &ClientRemoteConfigMgr::OnRemoteFinishEvent));
    bus.Register(vantor::SDKEventID::AdjustAttributionChanged, vantor::OnEvent(this, &ClientRemoteConfigMgr::OnAttributionEvent));
}

void ClientRemoteConfigMgr::OnRemoteFinishEvent(int, const vantor::EventParams&) { OnFirebaseRemoteFinish(); }
void ClientRemoteConfigMgr::OnAttributionEvent(int, const vantor::EventParams&) { OnAdjustAttributionChanged(); }

void ClientRemoteConfigMgr::OnFirebaseRemoteFinish() {
    // Must come first: several of the fetches below return at once while this flag is clear.
    m_getRemoteSuccess = true;
    FetchIncomeRuleConfig();
    FetchInterVideoConfig();
    FetchUserValueGameConfig();
    FetchDailyFirstGameCardConfig();
    FetchGameControlSystem();
    Fetchfirstgameintercontrl();
    FetchDoubleExpRankActivityConfig();
    FetchRoundWinRateABConfig();
}

void ClientRemoteConfigMgr::OnAdjustAttributionChanged() { UserValueJudgeUtil::S().ChangeInterConfig(true); }

// ---- JSON records -----------------------------------------------------------------------------

template <class T>
void ClientRemoteConfigMgr::FetchFromLocal(std::shared_ptr<const T>& field, const char* remoteKey,
                                           const std::string& persistedKey, const char* operation) {
    // A record already held wins, so a late local load cannot overwrite what a remote fetch
    // delivered.
    if (field) return;
    const std::string stored = engine::PlayerPrefs::GetString(persistedKey);
    if (!stored.empty()) {
        if (auto record = ParseRemoteRecord<T>(stored)) {
            field = std::move(record);
            return;
        }
        // An unreadable copy is logged and the load goes on to the default of the SDK
        // configuration, so it costs the last remote value but not the setting.
        engine::PlatformLog::Error(std::string("[ClientRemoteConfigMgr] ") + operation +
                                   " failed: the persisted copy is not a record");
    }
    // The last resort. If there is no default, or it does not parse either, the field stays null
    // and the matched getters return null.
    if (auto def = vantor::SDKConfig::S().DefaultString(remoteKey)) {
        if (auto record = ParseRemoteRecord<T>(*def)) field = std::move(record);
    }
}

// Replaces the held record with the remote one once remote values have arrived. The text is parsed
// before anything changes, so a malformed value harms neither the record in memory nor its
// persisted copy.
template <class T>
void ClientRemoteConfigMgr::FetchFromRemote(std::shared_ptr<const T>& field, const char* remoteKey,
                                            const std::string& persistedKey, const char* operation) {
    if (!m_getRemoteSuccess) return;
    const std::string remote = RemoteValue(remoteKey);
    if (!remote.empty()) {
        auto record = ParseRemoteRecord<T>(remote);
        if (!record) {
            // The wrong shape: the previous record and its copy stay.
            engine::PlatformLog::Error(std::string("[ClientRemoteConfigMgr] ") + operation +
                                       " failed: the remote value is not a record; the previous one is kept");
            return;
        }
        field = std::move(record);
        // Stores the remote text itself, not the parsed record, so the next local load runs the
        // same parser on the same input.
        engine::PlayerPrefs::SetString(persistedKey, remote);
    }
    // Also reached when the remote value is empty; the report then carries the type of the record
    // still held. A missing record or type is reported as "unknown".
    ReportUserSegment(remoteKey, field && field->type ? *field->type : std::string("unknown"));
}

void ClientRemoteConfigMgr::FetchIncomeRuleConfigFromLocal() {
    FetchFromLocal(IncomeRuleRemoteConfig, kIncomeRuleKey, Persisted(kIncomeRuleKey), "FetchIncomeRuleConfigFromLocal");
}
void ClientRemoteConfigMgr::FetchLimitConfigFromLocal() {
    FetchFromLocal(LimitRuleRuleWrapperRemoteConfig, kLimitKey, Persisted(kLimitKey), "FetchLimitConfigFromLocal");
}
void ClientRemoteConfigMgr::FetchInterVideoConfigFromLocal() {
    FetchFromLocal(InterVideoRulerRemoteConfig, kInterVideoKey, Persisted(kInterVideoKey), "FetchInterVideoConfigFromLocal");
}
void ClientRemoteConfigMgr::FetchUserValueGameConfigFromLocal() {
    FetchFromLocal(UserValueGameConfig, kUserValueGameKey, Persisted(kUserValueGameKey), "FetchUserValueGameConfigFromLocal");
}
// Unlike the loads above, this setting has its own persisted key instead of the remote key with
// the common suffix. FetchRoundWinRateABConfig must use the same one, or its copy would not be
// found at the next start.
void ClientRemoteConfigMgr::FetchRoundWinRateABConfigFromLocal() {
    FetchFromLocal(RoundWinRateABConfig, kRoundWinRateABKey, kRoundWinRateABPersistedKey, "FetchRoundWinRateABConfigFromLocal");
}
void ClientRemoteConfigMgr::FetchIncomeRuleConfig() {
    FetchFromRemote(IncomeRuleRemoteConfig, kIncomeRuleKey, Persisted(kIncomeRuleKey), "FetchIncomeRuleConfig");
}
void ClientRemoteConfigMgr::FetchInterVideoConfig() {
    FetchFromRemote(InterVideoRulerRemoteConfig, kInterVideoKey, Persisted(kInterVideoKey), "FetchInterVideoConfig");
}
void ClientRemoteConfigMgr::FetchUserValueGameConfig() {
    FetchFromRemote(UserValueGameConfig, kUserValueGameKey, Persisted(kUserValueGameKey), "FetchUserValueGameConfig");
}
void ClientRemoteConfigMgr::FetchLimitConfig() {
    FetchFromRemote(LimitRuleRuleWrapperRemoteConfig, kLimitKey, Persisted(kLimitKey), "FetchLimitConfig");
}
void ClientRemoteConfigMgr::FetchRoundWinRateABConfig() {
    FetchFromRemote(RoundWinRateABConfig, kRoundWinRateABKey, kRoundWinRateABPersistedKey, "FetchRoundWinRateABConfig");
}

// A preference stored under exactly this name wins over the remote value. The remote value is an
// argument of the call, so it is looked up even when the preference exists.
std::string ClientRemoteConfigMgr::GetRemoteConfig(const std::string& name) const {
    return engine::PlayerPrefs::GetString(name, RemoteValue(name));
}

// The switch value may be known before its receiver is installed, because Init already applies the
// stored text. The last value is therefore remembered and handed over here.
void ClientRemoteConfigMgr::SetGameControlSwitch(GameControlSwitch receiver) {
    m_GameControlSwitch = std::move(receiver);
    if (m_GameControlSwitch && m_PendingGameControlSwitch) m_GameControlSwitch(*m_PendingGameControlSwitch);
}

// An installed source replaces the remote configuration service for every lookup in this class,
// since the other methods read through this one.
std::string ClientRemoteConfigMgr::RemoteValue(const std::string& key) const {
    return m_RemoteValue ? m_RemoteValue(key) : vantor::RemoteConfigMgr::S().GetRemoteConfigStringValue(key);
}

// The channel is asked for on each call and the choice is not cached, so this getter and the ones
// below follow a change of channel or record at the next call.
std::shared_ptr<const ChannelUserValueGameConfig> ClientRemoteConfigMgr::GetMatchedUserValueGameConfig() const {
    return Matched(UserValueGameConfig.get(), GetCurrentChannelType(), "GetMatchedUserValueGameConfig");
}

std::shared_ptr<const ChannelRoundWinRateABConfig> ClientRemoteConfigMgr::GetMatchedRoundWinRateABConfig() const {
    return Matched(RoundWinRateABConfig.get(), GetCurrentChannelType(), "GetMatchedRoundWinRateABConfig");
}

std::shared_ptr<const IncomeStrategy> ClientRemoteConfigMgr::GetMatchedIncomeStrategy() const {
    return Matched(IncomeRuleRemoteConfig.get(), GetCurrentChannelType(), "GetMatchedIncomeStrategy");
}

std::shared_ptr<const ChannelInterVideoStrategy> ClientRemoteConfigMgr::GetMatchedInterVideoStrategy() const {
    return Matched(InterVideoRulerRemoteConfig.get(), GetCurrentChannelType(), "GetMatchedInterVideoStrategy");
}

std::shared_ptr<const LimitRuleStrategy> ClientRemoteConfigMgr::GetMatchedLimitStrategy() const {
    return Matched(LimitRuleRuleWrapperRemoteConfig.get(), GetCurrentChannelType(), "GetMatchedLimitStrategy");
}

// Takes the rules from the config passed in, not from the held record. A channel variant whose
// rule list is missing or empty is passed over for the list of `tr`, so a channel with an empty
// list still gets the default rules. That fallback list may itself be absent or empty.
std::optional<std::vector<LevelIncomeRule>> ClientRemoteConfigMgr::GetMatchedIncomeStrategy(const IncomeRuleConfig* config) const {
    if (!config) return std::nullopt;
    auto chosen = Matched(config, GetCurrentChannelType(), "GetMatchedIncomeStrategy(list)");
    if (chosen && chosen->level_income_rules && !chosen->level_income_rules->empty()) return chosen->level_income_rules;
    if (!config->tr) return std::nullopt;
    return config->tr->level_income_rules;
}

// Gives the card setup for the first game of the day and pins it: the value and its date are
// stored as a pair, and a pair with today's date is returned as it is. When there is none, "def"
// is stored for today, and FetchDailyFirstGameCardConfig then leaves the day alone. A remote value
// therefore counts only if it is fetched before the first read of the day.
std::string ClientRemoteConfigMgr::GetDailyFirstGameCardConfig() {
    try {
        using engine::PlayerPrefs;
        const std::string today = engine::WallClock::Now().ToString("yyyyMMdd");
        if (PlayerPrefs::HasKey(kDailyFirstGameCardConfigKey) && PlayerPrefs::HasKey(kDailyFirstGameCardConfigDateKey)) {
            if (PlayerPrefs::GetString(kDailyFirstGameCardConfigDateKey) == today) {
                const std::string text =
                    PlayerPrefs::GetString(kDailyFirstGameCardConfigKey, kDefaultDailyFirstGameCardConfig);
                // The marker "def" is translated into the default setup here. An empty stored text
                // falls through and is replaced by the marker.
                if (!text.empty()) return text == "def" ? kDefaultDailyFirstGameCardConfig : text;
            } else {
                // A pair from another day is removed before today's is written, so yesterday's
                // setup cannot be taken for today's.
                PlayerPrefs::DeleteKey(kDailyFirstGameCardConfigKey);
                PlayerPrefs::DeleteKey(kDailyFirstGameCardConfigDateKey);
            }
        }
        PlayerPrefs::SetString(kDailyFirstGameCardConfigKey, "def");
        PlayerPrefs::SetString(kDailyFirstGameCardConfigDateKey, today);
        ReportUserSegment(kDailyFirstGameCardConfigKey, "def");
    } catch (const std::exception& ex) {
        LogFailure("GetDailyFirstGameCardConfig", ex);
    }
    return kDefaultDailyFirstGameCardConfig;
}

// Loads nothing; it reports the group again at start when today's pair exists. The value itself is
// read from the preferences when GetDailyFirstGameCardConfig asks.
void ClientRemoteConfigMgr::FetchDailyFirstGameCardConfigFromLocal() {
    using engine::PlayerPrefs;
    const std::string today = engine::WallClock::Now().ToString("yyyyMMdd");
    if (PlayerPrefs::HasKey(kDailyFirstGameCardConfigDateKey) && PlayerPrefs::GetString(kDailyFirstGameCardConfigDateKey) == today &&
        PlayerPrefs::HasKey(kDailyFirstGameCardConfigKey))
        ReportUserSegment(kDailyFirstGameCardConfigKey,
                          PlayerPrefs::GetString(kDailyFirstGameCardConfigKey, kDefaultDailyFirstGameCardConfig));
}

void ClientRemoteConfigMgr::FetchDailyFirstGameCardConfig() {
    if (!m_getRemoteSuccess) return;
    try {
        using engine::PlayerPrefs;
        const std::string today = engine::WallClock::Now().ToString("yyyyMMdd");
        // The first value of a day stands, whether a fetch or a read stored it, so a later remote
        // answer cannot change the setup during the day.
        if (PlayerPrefs::HasKey(kDailyFirstGameCardConfigDateKey) && PlayerPrefs::GetString(kDailyFirstGameCardConfigDateKey) == today)
            return;
        const std::string remote = RemoteValue(kDailyFirstGameCardConfigKey);
        // An empty remote value pins the day as well, with the default setup as the stored text.
        PlayerPrefs::SetString(kDailyFirstGameCardConfigKey, remote.empty() ? kDefaultDailyFirstGameCardConfig : remote);
        PlayerPrefs::SetString(kDailyFirstGameCardConfigDateKey, today);
        ReportUserSegment(kDailyFirstGameCardConfigKey, remote.empty() ? std::string("def") : remote);
    } catch (const std::exception& ex) {
        LogFailure("FetchDailyFirstGameCardConfig", ex);
    }
}

// Prefers the stored text and asks the remote source only when there is none, persisting what it
// finds. FetchGameControlSystem may still replace that copy with a newer value.
std::string ClientRemoteConfigMgr::GetGameControlConfig() {
    try {
        const std::string stored = engine::PlayerPrefs::GetString(kGameControlKey);
        if (!stored.empty()) return stored;
        const std::string remote = RemoteValue(kGameControlKey);
        if (!remote.empty()) {
            engine::PlayerPrefs::SetString(kGameControlKey, remote);
            return remote;
        }
        return stored;
    } catch (const std::exception& ex) {
        LogFailure("GetGameControlConfig", ex);
        return engine::PlayerPrefs::GetString(kGameControlKey);
    }
}

void ClientRemoteConfigMgr::ApplyGameControlSwitch(const std::string& text) {
    // The part before the first dash decides: "b-2" and plain "b" switch the control on, "a-b"
    // switches it off. Both callers have checked that the text is not empty.
    const bool enabled = vantor::TableConvert::Split(text, '-').front() == "b";
    m_PendingGameControlSwitch = enabled;
    if (m_GameControlSwitch) m_GameControlSwitch(enabled);
}

// Applies, reports and stores each non-empty remote value, so this switch follows the newest one.
// An empty value leaves the present switch and its copy as they are.
void ClientRemoteConfigMgr::FetchGameControlSystem() {
    try {
        const std::string remote = RemoteValue(kGameControlKey);
        if (remote.empty()) return;
        ApplyGameControlSwitch(remote);
        ReportUserSegment(kGameControlKey, remote);
        engine::PlayerPrefs::SetString(kGameControlKey, remote);
    } catch (const std::exception& ex) {
        LogFailure("FetchGameControlSystem", ex);
    }
}

// Applies the last stored text at start, so the switch has a state before any remote answer. With
// nothing stored no state is set, and a receiver installed later is not called.
void ClientRemoteConfigMgr::FetchGameControlSystemFromLocal() {
    try {
        const std::string stored = engine::PlayerPrefs::GetString(kGameControlKey);
        if (!stored.empty()) ApplyGameControlSwitch(stored);
    } catch (const std::exception& ex) {
        LogFailure("FetchGameControlSystemFromLocal", ex);
    }
}

// ---- the first-game interstitial flag ---------------------------------------------------------

void ClientRemoteConfigMgr::Fetchfirstgameintercontrl() {
    try {
        const std::string remote = RemoteValue(kFirstGameInterKey);
        if (remote.empty()) return;
        const auto parts = vantor::TableConvert::Split(remote, '-');
        // With two parts the second is the flag, so "x-b" is on and "b-x" is off. Any other shape
        // is compared as a whole: "b" is on, while "x-y-b" is off.
        const bool flag = parts.size() == 2 ? parts[1] == "b" : remote == "b";
        set_firstgameintercontrl(flag);
        engine::PlatformLog::Info("firstgameintercontrl " + remote + " firstgameintercontrl:" +
                                  (firstgameintercontrl() ? "True" : "False"));
        ReportUserSegment(kFirstGameInterKey, remote);
    } catch (const std::exception& ex) {
        LogFailure("Fetchfirstgameintercontrl", ex);
    }
}

// The flag lives in the preferences alone, with no copy in memory, so it survives a restart and
// reads as off until it is first set.
bool ClientRemoteConfigMgr::firstgameintercontrl() const { return engine::PlayerPrefs::GetInt(kFirstGameInterKey, 0) == 1; }
void ClientRemoteConfigMgr::set_firstgameintercontrl(bool on) { engine::PlayerPrefs::SetInt(kFirstGameInterKey, on ? 1 : 0); }

// ---- the double-experience activity ------------------------------------------------------------

bool ClientRemoteConfigMgr::ApplyDoubleExpRankActivityString(const std::string& value) {
    // Reads <group>-<flag>|<level>|<seconds>|<seconds>. For example "g1-b|5|600|300" opens the
    // activity from level 5, with 600 automatic seconds and 300 for a video, if the limits allow
    // these numbers. A text of the wrong shape returns before any field has changed.
    const auto parts = vantor::TableConvert::Split(value, '-');
    if (parts.size() != 2) return false;
    const auto fields = vantor::TableConvert::Split(parts[1], '|');
    if (fields.size() != 4) return false;
    // From here on the fields are applied one by one. A bad number does not stop the others, but
    // it turns the result false, which tells the caller that the text was not taken exactly as
    // given.
    bool valid = true;
    DoubleExpRankActivityOpen = fields[0] == "b";
    DoubleExpRankActivityMinLevel = CheckedNumber(fields[1], 0, kMaxLevel, kDefaultActivityMinLevel,
                                                  DoubleExpRankActivityMinLevel, "DoubleExpRankActivity minimum level", valid);
    // Level 0 is allowed but a duration starts at 1, so "0" seconds gives the default duration and
    // marks the text as not valid.
    freeActivityTime = CheckedNumber(fields[2], 1, kMaxActivitySeconds, kDefaultActivitySeconds, freeActivityTime,
                                     "DoubleExpRankActivity automatic seconds", valid);
    adActivityTime = CheckedNumber(fields[3], 1, kMaxActivitySeconds, kDefaultActivitySeconds, adActivityTime,
                                   "DoubleExpRankActivity video seconds", valid);
    return valid;
}

// Applies the stored text at start without looking at the result; fields it does not set keep
// their values.
void ClientRemoteConfigMgr::InitLocalDoubleExpRankActivityConfig() {
    const std::string stored = engine::PlayerPrefs::GetString(kActivityPersistedKey);
    if (!stored.empty()) ApplyDoubleExpRankActivityString(stored);
    engine::PlatformLog::Info("上次拉到的值是：" + stored);
}

void ClientRemoteConfigMgr::FetchDoubleExpRankActivityConfig() {
    try {
        const std::string stored = engine::PlayerPrefs::GetString(kActivityPersistedKey);
        // Once a text is stored, the player's group is fixed: the stored text is reported and the
        // remote value is not read again.
        if (!stored.empty()) {
            ReportUserSegment(kActivityKey, stored);
            return;
        }
        const std::string remote = RemoteValue(kActivityKey);
        if (remote.empty()) return;
        if (!ApplyDoubleExpRankActivityString(remote)) {
            // Persisting a value that did not fully apply would freeze the activity on it for ever.
            engine::PlatformLog::Error("[ClientRemoteConfigMgr] FetchDoubleExpRankActivityConfig failed: \"" + remote +
                                       "\" is not <group>-<flag>|<level>|<seconds>|<seconds> in range; not persisted");
            return;
        }
        std::string group(vantor::TableConvert::Split(remote, '-')[0]);
        // The group is lowered for the comparison only, so "DEF" counts as "def"; the text is
        // persisted in its own spelling. The unsigned char matters because std::tolower is
        // undefined for negative values.
        std::transform(group.begin(), group.end(), group.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        // A text of the default group, or of an empty one, applies for this run but is not stored.
        // The player therefore stays open to a real group in a later fetch.
        if (!group.empty() && group != "def") {
            engine::PlayerPrefs::SetString(kActivityPersistedKey, remote);
            ReportUserSegment(kActivityKey, remote);
        }
        engine::PlatformLog::Info("最新拉到的值是：" + remote);
    } catch (const std::exception& ex) {
        LogFailure("FetchDoubleExpRankActivityConfig", ex);
        vantor::CustomDataAnalysisTools::Report_game_step("FetchDoubleExpRankActivityConfig");
    }
}

// ---- seven-day login ----------------------------------------------------------------------------

std::vector<std::map<RewardType, int>> ClientRemoteConfigMgr::GetSevenDayLoginRewardConfig() {
    try {
        // The parsed list is reused only once the remote values have arrived. Before that each
        // call reads again, so a list built from an early value does not stick.
        if (!sevenDayLoginRewardConfig.empty() && m_getRemoteSuccess) return sevenDayLoginRewardConfig;
        const std::string remote = RemoteValue(kSevenDayLoginRewardKey);
        if (!remote.empty()) {
            // The old list is cleared only when there is a new text, so an empty remote value
            // leaves the last list in place.
            sevenDayLoginRewardConfig.clear();
            // Days are separated by semicolons, rewards by bars, and type and count by a colon.
            // "Coin:100|Prop_Undo:1;Coin:200" gives two days: the first with 100 coins and one
            // undo, the second with 200 coins.
            for (std::string_view day : vantor::TableConvert::Split(remote, ';')) {
                std::map<RewardType, int> rewards;
                for (std::string_view item : vantor::TableConvert::Split(day, '|')) {
                    if (item.empty()) continue;
                    const auto pair = vantor::TableConvert::Split(item, ':');
                    if (pair.size() != 2) continue;
                    const auto type = ParseRewardType(pair[0]);
                    int count = 0;
                    // An item with an unknown type or a count that is no integer is skipped
                    // without spoiling the day. The first entry of a type wins: "Coin:100|Coin:50"
                    // keeps 100.
                    if (type && ParseInt(pair[1], count) && !rewards.count(*type)) rewards.emplace(*type, count);
                }
                // A day is added even when none of its items could be used, so that the days after
                // it keep their positions.
                sevenDayLoginRewardConfig.push_back(std::move(rewards));
            }
            ReportUserSegment(kSevenDayLoginRewardKey, remote);
        }
    } catch (const std::exception& ex) {
        LogFailure("GetSevenDayLoginRewardConfig", ex);
    }
    return sevenDayLoginRewardConfig;
}

// The persisted level wins; the member only serves while nothing has been stored.
int ClientRemoteConfigMgr::SevenDayLoginOpenLevel() const {
    return engine::PlayerPrefs::GetInt(kSevenDayLoginPersistedKey, _sevenDayLoginOpenLevel);
}

// The first integer value that arrives is stored and fixes the level from then on, since later
// calls find the key and return before asking the remote source.
void ClientRemoteConfigMgr::FetchSevenDayLoginConfig() {
    try {
        if (engine::PlayerPrefs::HasKey(kSevenDayLoginPersistedKey)) {
            _sevenDayLoginOpenLevel = engine::PlayerPrefs::GetInt(kSevenDayLoginPersistedKey, _sevenDayLoginOpenLevel);
            return;
        }
        if (!m_getRemoteSuccess) return;
        const std::string remote = RemoteValue(kSevenDayLoginKey);
        if (remote.empty()) return;
        int level = 0;
        // A text that is no integer stores nothing, so the next fetch tries again, though the text
        // is still reported.
        if (ParseInt(remote, level)) {
            bool valid = true;
            // An integer out of range is replaced by the default, and that default is persisted as
            // well. "0" therefore fixes the open level at the default, because the range starts at
            // 1.
            level = CheckedNumber(remote, 1, kMaxLevel, kDefaultSevenDayLoginOpenLevel, level, "SevenDayLoginConfig", valid);
            _sevenDayLoginOpenLevel = level;
            engine::PlayerPrefs::SetInt(kSevenDayLoginPersistedKey, level);
        }
        ReportUserSegment(kSevenDayLoginKey, remote);
    } catch (const std::exception& ex) {
        LogFailure("FetchSevenDayLoginConfig", ex);
    }
}

// ---- tutorial group -----------------------------------------------------------------------------

bool ClientRemoteConfigMgr::UseBGroub() {
    // Reading has a side effect: with no group stored, the player is put into "def" for good.
    // FetchTutorialConfig must run before the first read if a remote group is to count.
    if (engine::PlayerPrefs::HasKey(kTutorialKey)) return engine::PlayerPrefs::GetString(kTutorialKey) == "b";
    SetutorialConfig();
    return false;
}

void ClientRemoteConfigMgr::SetutorialConfig() {
    engine::PlayerPrefs::SetString(kTutorialKey, "def");
    ReportUserSegment(kTutorialKey, "def");
}

void ClientRemoteConfigMgr::FetchTutorialConfig() {
    try {
        // The first group stored stands, whether it came from here or from SetutorialConfig, so a
        // player does not change groups between sessions.
        if (engine::PlayerPrefs::HasKey(kTutorialKey)) return;
        const std::string remote = RemoteValue(kTutorialKey);
        if (remote.empty()) return;
        ReportUserSegment(kTutorialKey, remote);
        engine::PlayerPrefs::SetString(kTutorialKey, remote);
    } catch (const std::exception& ex) {
        LogFailure("FetchTutorialConfig", ex);
    }
}

// Reports the stored group again and changes nothing; UseBGroub reads the preference itself.
void ClientRemoteConfigMgr::FetchTutorialConfigFromLocal() {
    try {
        const std::string stored = engine::PlayerPrefs::GetString(kTutorialKey);
        if (!stored.empty()) ReportUserSegment(kTutorialKey, stored);
    } catch (const std::exception& ex) {
        LogFailure("FetchTutorialConfigFromLocal", ex);
    }
}

// ---- activity limits ----------------------------------------------------------------------------

int ClientRemoteConfigMgr::GetActivityEnableStatus(const std::string& activityType) const {
    // The result is 1 for a type in the `ha` list, 2 for one in the `la` list and 0 for neither.
    // An empty type or a missing strategy also gives 0.
    if (activityType.empty()) return 0;
    const auto strategy = GetMatchedLimitStrategy();
    if (!strategy) return 0;
    // `ha` is tested first, so a type named in both lists gives 1.
    if (ListContains(strategy->ha, activityType)) return 1;
    if (ListContains(strategy->la, activityType)) return 2;
    return 0;
}

// Being in either list is enough. Without a limit strategy no activity can be enabled, since the
// status is then 0.
bool ClientRemoteConfigMgr::CanEnableActivity(const std::string& activityType) const {
    return GetActivityEnableStatus(activityType) != 0;
}

}  // namespace gin
