#pragma once
// Small helpers the result panels share: reading open arguments by position and type (a wrong
// type counts as absent), texts from the language table, sounds, and the panels' analytics.
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/UIDefine.h"

namespace gin::resultkit {

using Action = std::function<void()>;

template <class T>
const T* Arg(const vantor::UIArgs& args, std::size_t i) {
    if (i >= args.size()) return nullptr;
    return std::any_cast<T>(&args[i]);
}

// An action argument: a callback without arguments, else none.
Action ActionArg(const vantor::UIArgs& args, std::size_t i);
// A string argument: the text, else "".
std::string StringArg(const vantor::UIArgs& args, std::size_t i);

std::string Lang(const std::string& key);
std::string LangFormat(const std::string& key, int value);
void Sound(const std::string& name);
// The remote switch "firstgameintercontrl": on when its value is "1" or "true".
bool FirstGameInterControlOn();

// "round_result_panel" with `type` and `item_id` = rounds played in total minus 1.
void ReportRoundResult(const std::string& type);
// "rank_rematch_panel" with `type` and `is_fall` "1" or "0".
void ReportRankRematch(const std::string& type, bool isFall);
void ReportEvent(const std::string& name, const std::string& itemId);

}  // namespace gin::resultkit
