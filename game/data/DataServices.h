#pragma once
// What the saved player records call outside themselves: analytics reports and common
// parameters, the attribution event table, the event bus, delayed calls on the gameplay shell,
// the game clock's pause switch and the steering layer's counters. The layers that own these
// wire them at start-up; an unset service is skipped, and an exception thrown by an analytics
// service is caught and dropped (the counter change and the dirty mark stay).
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DataEnums.h"

namespace gin {

struct DataServices {
    using CommonData = std::vector<std::pair<std::string, std::string>>;

    // Analytics.
    std::function<void(const CommonData&)> setCommonData;
    std::function<void(int level)> reportLevelUpNew;  // the player reached a level
    std::function<void(int count)> reportLevelUp;     // a round won, with the count of rounds won
    std::function<void(const std::string& asset, const std::string& action, int amount, int balance, const std::string& source)>
        reportAssetUpdate;
    std::function<void(Prop prop)> reportPropUsed;
    std::function<void()> reportGameStart;  // calls ReportData::SaveGameInfo with what it sent
    std::function<void(const std::string& eventId)> customEvent;
    std::function<bool(const std::string& eventId)> hasEventToken;  // the event-token table has the id
    std::function<void()> resetUserRevenueInfo;

    // Event bus: the game's event id and its arguments.
    std::function<void(int eventId, const std::vector<std::any>& args)> sendEvent;
    // Runs `fn` once after `seconds` of real time (on the gameplay shell's component).
    std::function<void(float seconds, std::function<void()> fn)> callWithDelay;
    // The gameplay shell's game-clock pause switch.
    std::function<void(bool paused)> setGamePause;
    // Re-applies the interstitial pacing of the user-value class.
    std::function<void(bool force)> changeInterConfig;
    // The steering layer's round and match counts (0 when not wired).
    std::function<int()> totalRoundsCount;
    std::function<int()> currentGameNumber;

    static DataServices& S();
};

}  // namespace gin
