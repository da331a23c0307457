#include "framework/res/TableConvert.h"

#include "framework/core/numbers/Helper.h"

namespace vantor::TableConvert {

// The cell conversions are the framework's invariant parsing rules, with the zero value for a
// text that does not convert.
int ToInt(std::string_view text) { return Helper::String2Int(text); }
int64_t ToInt64(std::string_view text) { return Helper::String2Int64(text); }
float ToFloat(std::string_view text) { return Helper::String2Float(text); }
bool ToBool(std::string_view text) { return Helper::String2Bool(text); }

engine::Vector2 ToVector2(std::string_view text) {
    engine::Vector2 v;
    if (text.empty()) return v;
    auto parts = Split(text, ',');
    if (parts.size() > 0) v.x = ToFloat(parts[0]);
    if (parts.size() > 1) v.y = ToFloat(parts[1]);
    return v;
}

engine::Vector3 ToVector3(std::string_view text) {
    engine::Vector3 v;
    if (text.empty()) return v;
    auto parts = Split(text, ',');
    if (parts.size() > 0) v.x = ToFloat(parts[0]);
    if (parts.size() > 1) v.y = ToFloat(parts[1]);
    if (parts.size() > 2) v.z = ToFloat(parts[2]);
    return v;
}

bool IsConfigStringValid(std::string_view text) { return Helper::IsConfigStringValid(text); }

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace vantor::TableConvert
