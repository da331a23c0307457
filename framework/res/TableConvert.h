#pragma once
// Conversions of table cells (and other configuration texts) into typed values. They never fail:
// a text that does not convert gives the type's zero value, so a designer's typo in one cell
// cannot stop a table from loading.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace vantor::TableConvert {

// Decimal integer; white space around it and one leading sign allowed. Anything else, an empty
// text or a value outside the type's range gives 0 ("12ab" is 0, " -7 " is -7).
int ToInt(std::string_view text);
int64_t ToInt64(std::string_view text);

// Any number style with the point as decimal separator, independent of the device's locale:
// leading or trailing sign, parentheses for a negative value, "," as thousands separator in the
// integer part, an exponent, the currency sign U+00A4, and "Infinity"/"NaN". Anything else gives 0.
float ToFloat(std::string_view text);

// True when the text is an integer above 0; otherwise "true"/"false" in any letter case (white
// space around allowed); otherwise false. "2" is true, "TRUE" is true, "yes" is false.
bool ToBool(std::string_view text);

// Comma-separated float components; missing components are 0, extra ones are ignored, an empty
// text is the zero vector.
engine::Vector2 ToVector2(std::string_view text);
engine::Vector3 ToVector3(std::string_view text);

// False for texts that mean "no value": empty, "-1", "null", "Null" and "NULL".
bool IsConfigStringValid(std::string_view text);

// Splits at every separator, keeping empty parts ("1||2" gives "1", "", "2").
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace vantor::TableConvert
