#pragma once
// One place through which this folder writes its log lines (the framework log, level-filtered).
#include <string_view>

#include "framework/core/text/Log.h"

namespace vantor::reslog {

inline void Info(std::string_view m) { Log::i(m); }
inline void Warning(std::string_view m) { Log::w(m); }
inline void Error(std::string_view m) { Log::e(m); }

}  // namespace vantor::reslog
