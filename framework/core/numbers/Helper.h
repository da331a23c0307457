#pragma once
// Small framework operations called by name across the system: parsing of configuration
// values and table cells, colours, paths, angles, argument arrays and function-call texts.
// (Operations over transforms, layers and scene objects live with the scene helpers.)
//
// The parsers never fail: a value that does not parse becomes 0, false, white or an empty
// collection, because table cells and remote values are often blank. They touch no shared
// state, so the table reader may call them from its worker thread.
//
// Texts are UTF-8. Where a splitter is a text, only its first character (byte) separates;
// splitting keeps empty pieces ("a||b" at "|" gives "a", "", "b").
#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/core/text/Format.h"

namespace vantor::Helper {

// ---- Parsing ----------------------------------------------------------------------------

// Integers: blanks around and one leading sign allowed; 0 when the text does not parse.
int32_t String2Int(std::string_view text);
int64_t String2Int64(std::string_view text);
// Any number style, invariant culture ("1,234.5" is 1234.5); 0 when the text does not parse.
float String2Float(std::string_view text);
double String2Double(std::string_view text);
// True for an integer above 0 or the word true (any letter case, blanks around allowed).
bool String2Bool(std::string_view text);

std::vector<std::string> String2ListString(std::string_view value, std::string_view splitter);
std::vector<int32_t> String2ListInt(std::string_view value, std::string_view splitter);
std::vector<float> String2ListFloat(std::string_view value, std::string_view splitter);
std::vector<bool> String2ListBool(std::string_view value, std::string_view splitter);
std::vector<std::string> String2ObjectArray(std::string_view value, std::string_view splitter);
// One integer per piece; an empty text gives one element 0.
std::vector<int32_t> String2IntArray(std::string_view data, std::string_view split);
std::string ListInt2String(const std::vector<int32_t>& list, char split);

// Components from the pieces split at `split` through String2Float; missing pieces are 0 and
// an empty text gives the zero vector.
engine::Vector2 String2Vector2(std::string_view text, char split = ',');
engine::Vector3 String2Vector3(std::string_view text, char split = ',');
// Decimal channels 0..255 ("255,128,0[,alpha]"); alpha 1 when absent; white for an empty text.
engine::Color String2Color(std::string_view value, char split);
// Hex pairs "RRGGBB[AA]" ("FEDE43"); missing green or blue are 0, missing alpha 1. White for
// an empty text, and white with an error line for a piece that is not hexadecimal.
engine::Color String2ColorHex(std::string_view value);

// The "key=value" pieces of an "&"-separated text; other pieces are skipped, and the first of
// two equal keys wins.
std::map<std::string, std::string> GetUrlParmDict(std::string_view text);

// False for an empty text and for "-1", "null", "Null" and "NULL": the texts that mean
// "no value" in configuration.
bool IsConfigStringValid(std::string_view text);
std::string StringClone(std::string_view text);
// Whether str begins with value (exact); true for an empty value.
bool StringStartWith(std::string_view str, std::string_view value);
// 10000 gives "10K"; below it the digits; above it the whole thousands and "K" (12345: 12K).
std::string FormatAmount(int64_t count);
// The composite format of `format` with `args`; on a failure, an error line and `format`
// unchanged.
std::string SafeFormat(std::string_view format, std::span<const FormatArg> args);
// The same with the ";"-separated pieces of paramList as the arguments.
std::string SafeFormat(std::string_view format, std::string_view paramList);
// Display width: 1 per UTF-16 code unit below 128, 2 per other code unit.
int GetCharacterCount(std::string_view text);

// ---- Paths and files --------------------------------------------------------------------

// The file's bytes; none (with an error line) when it cannot be read.
std::optional<std::vector<uint8_t>> LoadDataFromFile(const std::string& path);
// The last path segment (either slash) without its extension; empty for a name without ".".
std::string GetFileNameFromPath(std::string_view url);
// Everything before the last slash (either kind, written "/"); empty when there is none.
std::string GetDirFromPath(std::string_view url);
// dir without its last `floor` "/" segments; empty when it has fewer.
std::string BackDir(std::string_view dir, int floor);

// ---- Arrays -----------------------------------------------------------------------------

// A new array of `first` followed by `second`; empty when either is missing (null).
template <class T>
std::vector<T> MergerArray(const std::vector<T>* first, const std::vector<T>* second) {
    if (!first || !second) return {};
    std::vector<T> merged(*first);
    merged.insert(merged.end(), second->begin(), second->end());
    return merged;
}
template <class T>
std::vector<T> MergerArray(const std::vector<T>& first, const std::vector<T>& second) {
    return MergerArray(&first, &second);
}

// ---- Geometry and angles ----------------------------------------------------------------

float Distance(engine::Vector3 a, engine::Vector3 b);
// The distance in the x-z plane.
float Distance2D(engine::Vector3 a, engine::Vector3 b);
// Whether the squared distance is greater than distance squared.
bool IsDistanceLonger(engine::Vector3 a, engine::Vector3 b, float distance);
engine::Vector3 IgnoreHeight(engine::Vector3 v);
// Into [-180, 180).
float AngleFit(float angle);
engine::Vector3 EulerFit(engine::Vector3 euler);
// begin + EulerFit(dest - begin): the destination reached by the shortest turn on each axis.
engine::Vector3 GetSmoothEulerDest(engine::Vector3 begin, engine::Vector3 dest);
// Into [0, 360).
float AngleFit2(float angle);
float Angle2Radian(float angle);
float Radian2Angle(float radian);

// ---- Argument arrays and call texts -----------------------------------------------------

// Copies of the elements from `start` on; empty when start is negative or not below the size.
std::vector<std::string> NewStringList(const std::vector<std::string>& list, int start);
std::vector<std::any> NewArgList(const std::vector<std::any>& list, int start);
// The int at index, or a text there parsed as an integer; 0 otherwise (also past the end).
int32_t QueryIntArgs(std::span<const std::any> args, int index);
bool QueryBoolArgs(std::span<const std::any> args, int index);
float QueryFloatArgs(std::span<const std::any> args, int index);
// "Move( 1, 2 )": the name "Move" and the parameters "1" and "2" (blanks trimmed).
std::string GetFuncName(std::string_view func);
std::vector<std::string> GetFuncParams(std::string_view func);
// "Item_#2.asset" gives "Item.asset"; a text without "_#" gives the empty text.
std::string GetClassName(std::string_view name);
// UTC now in whole seconds since 0001-01-01 (not Unix time).
int64_t GetCurrentTimeSecond();

}  // namespace vantor::Helper
