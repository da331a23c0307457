/*
 * Builds analytics events as lists of text pairs and sends them through SendCustomEvent, which
 * logs an event before handing it to the sink. The sink and the two first-round probes are statics
 * behind accessors that return references, so the setters assign to the same objects the reports
 * read. They start as empty functions, and calling an empty std::function throws, so each is
 * tested before its call.
 */
#include "framework/sdk/services/CustomDataAnalysisTools.h"

#include <exception>

#include "framework/core/text/Log.h"

namespace vantor {

// Created on first use, so it is ready even for code that runs during static initialization.
CustomDataAnalysisTools::EventSink& CustomDataAnalysisTools::Sink() {
    static EventSink sink;
    return sink;
}

CustomDataAnalysisTools::FirstRoundProbe& CustomDataAnalysisTools::IsFirstRound() {
    static FirstRoundProbe probe;
    return probe;
}

CustomDataAnalysisTools::StepCountProbe& CustomDataAnalysisTools::StepCount() {
    static StepCountProbe probe;
    return probe;
}

// Replaces the sink for later events; an empty function goes back to logging only.
void CustomDataAnalysisTools::SetEventSink(EventSink sink) { Sink() = std::move(sink); }

void CustomDataAnalysisTools::SetFirstRoundProbes(FirstRoundProbe isFirstRoundOfAll, StepCountProbe firstRoundStepCount) {
    IsFirstRound() = std::move(isFirstRoundOfAll);
    StepCount() = std::move(firstRoundStepCount);
}

void CustomDataAnalysisTools::SendCustomEvent(const std::string& eventName, const Params& params) {
    std::string line = "[CustomDataAnalysisTools] " + eventName;
    // Guide id 7, for example, is logged as "[CustomDataAnalysisTools] c_guide item_id=7".
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    Log::i(line);
    if (!Sink()) return;
    // Analytics never breaks the game: a failing hub is logged and skipped.
    try {
        Sink()(eventName, params);
    } catch (const std::exception& ex) {
        Log::e(ex);
    }
}

void CustomDataAnalysisTools::Report_loadingEnd_ToStart(const std::string& step) {
    SendCustomEvent("loadingEnd_ToStart", {{"item_id", step}});
}

void CustomDataAnalysisTools::Reprot_c_guide(int guideId) {
    SendCustomEvent("c_guide", {{"item_id", std::to_string(guideId)}});
}

void CustomDataAnalysisTools::Report_diy_event(const std::string& type, const std::string& cardName) {
    // The first test asks whether a probe is set, the second calls it and tests its answer.
    if (!IsFirstRound() || !IsFirstRound()()) return;
    // Without a step probe the event is still sent, with step 0.
    const int step = StepCount() ? StepCount()() : 0;
    SendCustomEvent("diy_event",
                    {{"item_id", "1"}, {"step", std::to_string(step)}, {"type", type}, {"card_name", cardName}});
}

void CustomDataAnalysisTools::Report_w_game_end(int result, int playerMatcheStatus, int curRoundsInCurrentGame,
                                                int pointsToWin, int userRoundScore, int aiRoundScore) {
    // Numbers are turned into text because Params holds string pairs; the vector keeps this order
    // for the log line and the sink.
    SendCustomEvent("w_game_end", {{"result", std::to_string(result)},
                                   {"match_status", std::to_string(playerMatcheStatus)},
                                   {"round", std::to_string(curRoundsInCurrentGame)},
                                   {"points_to_win", std::to_string(pointsToWin)},
                                   {"user_round_score", std::to_string(userRoundScore)},
                                   {"ai_round_score", std::to_string(aiRoundScore)}});
}

void CustomDataAnalysisTools::Reprot_w_asset_update(const std::string& name, const std::string& type, int value,
                                                    int amount, const std::string& source) {
    SendCustomEvent("w_asset_update", {{"item_id", name},
                                       {"type", type},
                                       {"value", std::to_string(value)},
                                       {"item_type", std::to_string(amount)},
                                       {"source", source}});
}

}  // namespace vantor
