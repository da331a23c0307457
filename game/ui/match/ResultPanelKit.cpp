/*
 * Stateless helpers that stand between the result panels and the argument list, language table,
 * audio, remote config and analytics; no call depends on another having come first.
 */
#include "game/ui/match/ResultPanelKit.h"

#include "framework/core/device/AudioMgr.h"
#include "framework/res/LanguageTable.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/data/ClientRemoteConfigMgr.h"
#include "game/data/DataServices.h"

namespace gin::resultkit {

Action ActionArg(const vantor::UIArgs& args, std::size_t i) {
    // The stored type must match exactly: a bare lambda put into the list is not an Action and
    // gives an empty one.
    if (const Action* a = Arg<Action>(args, i)) return *a;
    return nullptr;
}

std::string StringArg(const vantor::UIArgs& args, std::size_t i) {
    if (const std::string* s = Arg<std::string>(args, i)) return *s;
    // A string literal is stored as const char*, not std::string, so both types are tried; a null
    // pointer must not reach the std::string constructor.
    if (const char* const* c = Arg<const char*>(args, i)) return *c ? *c : "";
    return "";
}

std::string Lang(const std::string& key) { return vantor::TDLanguageTable::Get(key); }

std::string LangFormat(const std::string& key, int value) { return vantor::TDLanguageTable::GetFormat(key, value); }

void Sound(const std::string& name) {
    if (auto* audio = vantor::AudioMgr::S()) audio->PlaySound(name);
}

bool FirstGameInterControlOn() {
    const std::string v = ClientRemoteConfigMgr::S().GetRemoteConfig("firstgameintercontrl");
    return v == "1" || v == "true" || v == "True" || v == "TRUE";
}

void ReportRoundResult(const std::string& type) {
    const auto& rounds = DataServices::S().totalRoundsCount;
    // Without a round counter the total is 0 and item_id becomes "-1"; a total of 5 sends "4".
    const int total = rounds ? rounds() : 0;
    vantor::CustomDataAnalysisTools::SendCustomEvent("round_result_panel",
                                                     {{"type", type}, {"item_id", std::to_string(total - 1)}});
}

void ReportRankRematch(const std::string& type, bool isFall) {
    vantor::CustomDataAnalysisTools::SendCustomEvent("rank_rematch_panel", {{"type", type}, {"is_fall", isFall ? "1" : "0"}});
}

void ReportEvent(const std::string& name, const std::string& itemId) {
    vantor::CustomDataAnalysisTools::SendCustomEvent(name, {{"item_id", itemId}});
}

}  // namespace gin::resultkit
