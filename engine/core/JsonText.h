#pragma once
// Reading JSON text into a json value faster than the general parser, for the documents the
// engine reads most (templates): the same value as nlohmann::json::parse(text, nullptr, false),
// a discarded value when the text is not JSON.
//
// The common forms (objects, arrays, plain and simply escaped strings, well-formed UTF-8,
// numbers, literals) are read directly into the value; anything else (\u escapes, a byte order
// mark, numbers out of range, very deep nesting, malformed text) is handed to the general parser,
// which then decides. Either way the result is the general parser's.
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

nlohmann::json ParseJsonText(std::string_view text);

// Only the direct reading: false when the text needs the general parser. For tests.
bool TryParseJsonTextDirect(std::string_view text, nlohmann::json& out);

}  // namespace engine
