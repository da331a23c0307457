/*
 * Gives every bus event a fixed integer and turns an id back into its name for messages. Each
 * value is written out, so the numbers don't depend on the order of the lines. Three EventName
 * overloads, one for each enumeration, hold the names as string literals, and the argument's type
 * decides which table is searched. A new event needs both an enumerator and a case in the matching
 * overload; without the case it still works as a number but has an empty name.
 */
#pragma once
// The event ids of the global bus. Three enumerations share one integer space: the game's
// EventID from 0, the framework's EngineEventID from 1000000 and the SDK layer's SDKEventID from
// 2000000. The bus itself only knows integers; the enumeration forms of its operations convert.
//
// EventID is numbered from 0 in declaration order without gaps up to 81; the members named
// ReservedN keep the positions of ids that nothing in this system sends.
#include <string_view>

namespace vantor {

// The game's events. The senders' code says what each carries.
enum class EventID : int {
    // 0 is a real event, so a zero or default-initialised id can't serve as "no event".
    OnSceneLoaded = 0,
    // Removing a placeholder would not shift the other ids, since each has its own number, but it
    // would leave a gap in the numbering and break its case in EventName.
    Reserved1 = 1,
    OnCoinUpdate = 2,
    Reserved3 = 3,
    Reserved4 = 4,
    Reserved5 = 5,
    Reserved6 = 6,
    Reserved7 = 7,
    Reserved8 = 8,
    // EngineEventID has a member of the same name with the value 1000008. To the bus these are two
    // unrelated events, so a listener registered for one does not hear the other.
    OnDateUpdate = 9,
    Reserved10 = 10,
    Reserved11 = 11,
    Reserved12 = 12,
    Reserved13 = 13,
    Reserved14 = 14,
    Reserved15 = 15,
    OnLogoPanelFinish = 16,
    Reserved17 = 17,
    Reserved18 = 18,
    Reserved19 = 19,
    Reserved20 = 20,
    OnOpenHomePanel = 21,
    Reserved22 = 22,
    Reserved23 = 23,
    Reserved24 = 24,
    OnPropValueChange = 25,
    // Placeholders run from here to 54 without a break.
    Reserved26 = 26,
    Reserved27 = 27,
    Reserved28 = 28,
    Reserved29 = 29,
    Reserved30 = 30,
    Reserved31 = 31,
    Reserved32 = 32,
    Reserved33 = 33,
    Reserved34 = 34,
    Reserved35 = 35,
    Reserved36 = 36,
    Reserved37 = 37,
    Reserved38 = 38,
    Reserved39 = 39,
    Reserved40 = 40,
    Reserved41 = 41,
    Reserved42 = 42,
    Reserved43 = 43,
    Reserved44 = 44,
    Reserved45 = 45,
    Reserved46 = 46,
    Reserved47 = 47,
    Reserved48 = 48,
    Reserved49 = 49,
    Reserved50 = 50,
    Reserved51 = 51,
    Reserved52 = 52,
    Reserved53 = 53,
    Reserved54 = 54,
    // From here to the end every id has a name of its own and no placeholders occur.
    OnNicknameChanged = 55,
    OnChangeTheme = 56,
    OnSwitchBg = 57,
    OnJump2Menu = 58,
    UpdatePlayerHeadNameInfo = 59,
    OnBottomBarHideShow = 60,
    OnStartNewRound = 61,
    OnShowRoundOverPanel = 62,
    OnStartNewGame = 63,
    OnShowRoundOverSpine = 64,
    OnRedDotUpdate = 65,
    OnDailyTaskUpdate = 66,
    OnAchievementUpdate = 67,
    OnAddExp = 68,
    OnAddPlayerLv = 69,
    OnUndoAvailableChange = 70,
    OnUndoExecuted = 71,
    OnPlayerPickOpponentCard = 72,
    OnBotPickOpponentCard = 73,
    OnPlayerSleep = 74,
    OnOpenGuideWord = 75,
    OnSetGuideHandPos = 76,
    OnHighlightPlayerCards = 77,
    OnCloseGuide = 78,
    OnSetEmojiOpen = 79,
    OnGameSpeedChange = 80,
    // The highest game id. The next free number is 82, and the range could grow up to 999999
    // before it met the framework's ids.
    OnSetRightHandOpen = 81,
};

// Framework events. Arguments: OnApplicationFocusChange, OnApplicationPauseChange and their
// "After" twins one bool (focused / paused); BackKeyDown one back-key record; the rest none.
enum class EngineEventID : int {
    // Marks the bottom of the range; the framework's events start one above it.
    EngineEventIDMin = 1000000,
    OnPanelUpdate = 1000001,
    OnApplicationFocusChange = 1000002,
    OnApplicationPauseChange = 1000003,
    // The "After" twins stand in the opposite order to the first pair. Pause goes from 1000003 to
    // 1000004, but focus from 1000002 to 1000005, so a twin can't be found by adding a fixed
    // offset.
    OnAfterApplicationPauseChange = 1000004,
    OnAfterApplicationFocusChange = 1000005,
    OnApplicationQuit = 1000006,
    BackKeyDown = 1000007,
    // Not the same event as EventID::OnDateUpdate, which is 9; the qualifier in front of the name
    // decides which integer is sent.
    OnDateUpdate = 1000008,
    OnShareCaptureBegin = 1000009,
    OnShareCaptureEnd = 1000010,
    OnLanguageChange = 1000011,
    OnLanguageTableSwitchFinish = 1000012,
    OnNeedShowBanner = 1000013,
    // The highest framework id; 1000015 is the next free one.
    OnNeedHideBanner = 1000014,
};

// SDK-layer events.
enum class SDKEventID : int {
    // Marks the bottom of the SDK range, as EngineEventIDMin does for the framework's.
    SDKEventIDMin = 2000000,
    OnPemissionCallBack = 2000001,
    OnAdsInitSuccess = 2000002,
    OnAdsConfigSuccess = 2000003,
    OnSDKConfSuccFetched = 2000004,
    OnFirebaseRemoteFinish = 2000005,
    OnAdsImpEvent = 2000006,
    OnRefreshUserGroupFinish = 2000007,
    OnRefreshUserRevenueInfo = 2000008,
    AdjustAttributionChanged = 2000009,
    // The numbering jumps here: 2000010 to 2000013 belong to no member, so code that walks the
    // range or tests only its two ends must expect ids without a name.
    OnClosedInterAds = 2000014,
};

// The member's name (for messages); empty for a value that is not a member.
inline std::string_view EventName(EventID id) {
    // There is no default case, which lets compilers that check switches over enumerations warn
    // when a new member lacks its case.
    switch (id) {
        // The label and the text are written separately. The compiler checks the label but not the
        // string, so a rename has to change both by hand.
        case EventID::OnSceneLoaded: return "OnSceneLoaded";
        case EventID::Reserved1: return "Reserved1";
        case EventID::OnCoinUpdate: return "OnCoinUpdate";
        case EventID::Reserved3: return "Reserved3";
        case EventID::Reserved4: return "Reserved4";
        case EventID::Reserved5: return "Reserved5";
        case EventID::Reserved6: return "Reserved6";
        case EventID::Reserved7: return "Reserved7";
        case EventID::Reserved8: return "Reserved8";
        // The EngineEventID overload returns this same text for its own member, so a message that
        // prints only the name does not tell which of the two was meant.
        case EventID::OnDateUpdate: return "OnDateUpdate";
        case EventID::Reserved10: return "Reserved10";
        case EventID::Reserved11: return "Reserved11";
        case EventID::Reserved12: return "Reserved12";
        case EventID::Reserved13: return "Reserved13";
        case EventID::Reserved14: return "Reserved14";
        case EventID::Reserved15: return "Reserved15";
        case EventID::OnLogoPanelFinish: return "OnLogoPanelFinish";
        case EventID::Reserved17: return "Reserved17";
        case EventID::Reserved18: return "Reserved18";
        case EventID::Reserved19: return "Reserved19";
        case EventID::Reserved20: return "Reserved20";
        case EventID::OnOpenHomePanel: return "OnOpenHomePanel";
        case EventID::Reserved22: return "Reserved22";
        case EventID::Reserved23: return "Reserved23";
        case EventID::Reserved24: return "Reserved24";
        case EventID::OnPropValueChange: return "OnPropValueChange";
        case EventID::Reserved26: return "Reserved26";
        case EventID::Reserved27: return "Reserved27";
        case EventID::Reserved28: return "Reserved28";
        case EventID::Reserved29: return "Reserved29";
        case EventID::Reserved30: return "Reserved30";
        case EventID::Reserved31: return "Reserved31";
        case EventID::Reserved32: return "Reserved32";
        case EventID::Reserved33: return "Reserved33";
        case EventID::Reserved34: return "Reserved34";
        case EventID::Reserved35: return "Reserved35";
        case EventID::Reserved36: return "Reserved36";
        case EventID::Reserved37: return "Reserved37";
        case EventID::Reserved38: return "Reserved38";
        case EventID::Reserved39: return "Reserved39";
        case EventID::Reserved40: return "Reserved40";
        case EventID::Reserved41: return "Reserved41";
        case EventID::Reserved42: return "Reserved42";
        case EventID::Reserved43: return "Reserved43";
        case EventID::Reserved44: return "Reserved44";
        case EventID::Reserved45: return "Reserved45";
        case EventID::Reserved46: return "Reserved46";
        case EventID::Reserved47: return "Reserved47";
        case EventID::Reserved48: return "Reserved48";
        case EventID::Reserved49: return "Reserved49";
        case EventID::Reserved50: return "Reserved50";
        case EventID::Reserved51: return "Reserved51";
        case EventID::Reserved52: return "Reserved52";
        case EventID::Reserved53: return "Reserved53";
        case EventID::Reserved54: return "Reserved54";
        case EventID::OnNicknameChanged: return "OnNicknameChanged";
        case EventID::OnChangeTheme: return "OnChangeTheme";
        case EventID::OnSwitchBg: return "OnSwitchBg";
        case EventID::OnJump2Menu: return "OnJump2Menu";
        case EventID::UpdatePlayerHeadNameInfo: return "UpdatePlayerHeadNameInfo";
        case EventID::OnBottomBarHideShow: return "OnBottomBarHideShow";
        case EventID::OnStartNewRound: return "OnStartNewRound";
        case EventID::OnShowRoundOverPanel: return "OnShowRoundOverPanel";
        case EventID::OnStartNewGame: return "OnStartNewGame";
        case EventID::OnShowRoundOverSpine: return "OnShowRoundOverSpine";
        case EventID::OnRedDotUpdate: return "OnRedDotUpdate";
        case EventID::OnDailyTaskUpdate: return "OnDailyTaskUpdate";
        case EventID::OnAchievementUpdate: return "OnAchievementUpdate";
        case EventID::OnAddExp: return "OnAddExp";
        case EventID::OnAddPlayerLv: return "OnAddPlayerLv";
        case EventID::OnUndoAvailableChange: return "OnUndoAvailableChange";
        case EventID::OnUndoExecuted: return "OnUndoExecuted";
        case EventID::OnPlayerPickOpponentCard: return "OnPlayerPickOpponentCard";
        case EventID::OnBotPickOpponentCard: return "OnBotPickOpponentCard";
        case EventID::OnPlayerSleep: return "OnPlayerSleep";
        case EventID::OnOpenGuideWord: return "OnOpenGuideWord";
        case EventID::OnSetGuideHandPos: return "OnSetGuideHandPos";
        case EventID::OnHighlightPlayerCards: return "OnHighlightPlayerCards";
        case EventID::OnCloseGuide: return "OnCloseGuide";
        case EventID::OnSetEmojiOpen: return "OnSetEmojiOpen";
        case EventID::OnGameSpeedChange: return "OnGameSpeedChange";
        case EventID::OnSetRightHandOpen: return "OnSetRightHandOpen";
    }
    // Reached by integers cast to EventID that match no member, such as 82 or the framework's
    // 1000006. The cast itself is well defined because the underlying type is fixed as int. The
    // empty view has a null data pointer, so print it by its length and not as a C string.
    return {};
}

// Scoped enumerations don't convert from int, so a raw id from the bus can't be passed directly.
// The caller has to choose the enumeration by range and cast first: 1000007 cast to EngineEventID
// gives "BackKeyDown", while cast to EventID it gives an empty name.
inline std::string_view EventName(EngineEventID id) {
    switch (id) {
        // The range mark has a name too, so a non-empty result does not prove that the id is an
        // event that gets sent.
        case EngineEventID::EngineEventIDMin: return "EngineEventIDMin";
        case EngineEventID::OnPanelUpdate: return "OnPanelUpdate";
        case EngineEventID::OnApplicationFocusChange: return "OnApplicationFocusChange";
        case EngineEventID::OnApplicationPauseChange: return "OnApplicationPauseChange";
        case EngineEventID::OnAfterApplicationPauseChange: return "OnAfterApplicationPauseChange";
        case EngineEventID::OnAfterApplicationFocusChange: return "OnAfterApplicationFocusChange";
        case EngineEventID::OnApplicationQuit: return "OnApplicationQuit";
        case EngineEventID::BackKeyDown: return "BackKeyDown";
        case EngineEventID::OnDateUpdate: return "OnDateUpdate";
        case EngineEventID::OnShareCaptureBegin: return "OnShareCaptureBegin";
        case EngineEventID::OnShareCaptureEnd: return "OnShareCaptureEnd";
        case EngineEventID::OnLanguageChange: return "OnLanguageChange";
        case EngineEventID::OnLanguageTableSwitchFinish: return "OnLanguageTableSwitchFinish";
        case EngineEventID::OnNeedShowBanner: return "OnNeedShowBanner";
        case EngineEventID::OnNeedHideBanner: return "OnNeedHideBanner";
    }
    // For example 1000015, one past the last member, ends here.
    return {};
}

// As in the other overloads, the returned view points at a string literal, so callers may keep it
// for the whole run without copying.
inline std::string_view EventName(SDKEventID id) {
    switch (id) {
        case SDKEventID::SDKEventIDMin: return "SDKEventIDMin";
        case SDKEventID::OnPemissionCallBack: return "OnPemissionCallBack";
        case SDKEventID::OnAdsInitSuccess: return "OnAdsInitSuccess";
        case SDKEventID::OnAdsConfigSuccess: return "OnAdsConfigSuccess";
        case SDKEventID::OnSDKConfSuccFetched: return "OnSDKConfSuccFetched";
        case SDKEventID::OnFirebaseRemoteFinish: return "OnFirebaseRemoteFinish";
        case SDKEventID::OnAdsImpEvent: return "OnAdsImpEvent";
        case SDKEventID::OnRefreshUserGroupFinish: return "OnRefreshUserGroupFinish";
        case SDKEventID::OnRefreshUserRevenueInfo: return "OnRefreshUserRevenueInfo";
        case SDKEventID::AdjustAttributionChanged: return "AdjustAttributionChanged";
        case SDKEventID::OnClosedInterAds: return "OnClosedInterAds";
    }
    // An id inside the range can end here too: 2000012 falls in the gap before OnClosedInterAds
    // and gives an empty name.
    return {};
}

}  // namespace vantor
