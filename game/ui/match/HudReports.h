#pragma once
// The in-match UI's analytics events: small custom events with an "item_id" or a "type".
#include <string>

#include "framework/sdk/services/CustomDataAnalysisTools.h"

namespace gin::hudreport {

// "play_panel" with "type".
inline void PlayPanel(const std::string& type) {
    vantor::CustomDataAnalysisTools::SendCustomEvent("play_panel", {{"type", type}});
}
// "s_adscene_show" and "o_ad_click" with "item_id".
inline void AdSceneShow(const std::string& item) {
    vantor::CustomDataAnalysisTools::SendCustomEvent("s_adscene_show", {{"item_id", item}});
}
inline void AdClick(const std::string& item) {
    vantor::CustomDataAnalysisTools::SendCustomEvent("o_ad_click", {{"item_id", item}});
}
// `eventName` with "type" and, when given, "source".
inline void Typed(const std::string& eventName, const std::string& type, const std::string& source = "") {
    vantor::CustomDataAnalysisTools::Params params{{"type", type}};
    if (!source.empty()) params.emplace_back("source", source);
    vantor::CustomDataAnalysisTools::SendCustomEvent(eventName, params);
}

}  // namespace gin::hudreport
