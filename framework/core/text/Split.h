#pragma once
// The one text splitter of the framework: configuration values, table cells and object paths
// are all cut this way.
#include <string_view>
#include <vector>

namespace vantor {

// Splits at every separator, keeping empty parts ("1||2" gives "1", "", "2"; "" gives one empty
// part). The parts view `text`.
std::vector<std::string_view> SplitKeepEmpty(std::string_view text, char separator);

}  // namespace vantor
