#pragma once
// The game's own analytics steps: small custom events with an "item_id" (and, for the first
// round's diary, the step count, the type and the card). They go to the analytics hub through
// `SetEventSink`; until a hub is wired they are only written to the log.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vantor {

class CustomDataAnalysisTools {
public:
    using Params = std::vector<std::pair<std::string, std::string>>;
    using EventSink = std::function<void(const std::string& eventName, const Params& params)>;
    // Whether the running round is the very first round of all, and that round's step count. The
    // game sets both; without them no first-round diary event is sent.
    using FirstRoundProbe = std::function<bool()>;
    using StepCountProbe = std::function<int()>;

    // "loadingEnd_ToStart" with "item_id" = step.
    static void Report_loadingEnd_ToStart(const std::string& step);
    // "c_guide" with "item_id" = the guide id.
    static void Reprot_c_guide(int guideId);
    // In the very first round of all only: "diy_event" with "item_id" "1", "step" = the first
    // round's step count, "type" and "card_name".
    static void Report_diy_event(const std::string& type, const std::string& cardName);
    // "w_game_end": the round's result (0 tie, 1 the human won, 2 the computer won), the match
    // status (failed 0, success 1, unknown 3), the round index, the target and both sides' points.
    static void Report_w_game_end(int result, int playerMatcheStatus, int curRoundsInCurrentGame, int pointsToWin,
                                  int userRoundScore, int aiRoundScore);
    // "w_asset_update" with "item_id", "type", "value", "item_type" (= amount) and "source".
    static void Reprot_w_asset_update(const std::string& name, const std::string& type, int value, int amount,
                                      const std::string& source);

    // The loading-step report: sends nothing.
    static void Report_game_step(const std::string& step);
    // "w_level_difficulty_control" with "item_id" = the level, "value", "extra_float_1" = the
    // revenue rounded to 2 decimals (ties to even) and "extra_int_1" = the install day.
    static void Reprot_w_level_difficulty_control(int levelId, int value, double arpu, int day);

    static void SetEventSink(EventSink sink);
    static void SetFirstRoundProbes(FirstRoundProbe isFirstRoundOfAll, StepCountProbe firstRoundStepCount);

    // Sends one custom event through the sink (and the log).
    static void SendCustomEvent(const std::string& eventName, const Params& params);

private:
    static EventSink& Sink();
    static FirstRoundProbe& IsFirstRound();
    static StepCountProbe& StepCount();
};

}  // namespace vantor
