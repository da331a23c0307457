#include "framework/core/extensions/ExtensionMethods.h"

#include <algorithm>
#include <cmath>

#include "framework/core/text/Format.h"

namespace vantor {

float ExtensionMethods::RoundToDecimal(float fl, int decimalPlace) {
    const float m = static_cast<float>(std::pow(10.0, decimalPlace));
    const float scaled = fl * m;
    return static_cast<float>(std::nearbyint(scaled)) / m;
}

bool ExtensionMethods::Equals(engine::Vector2 a, engine::Vector2 b) { return a.x == b.x && a.y == b.y; }
bool ExtensionMethods::Equals(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool ExtensionMethods::HasAlpha(int f) {
    switch (f) {
        case 1: case 2: case 4: case 5: case 12: case 13: case 14: case 17: case 20: case 31: case 33:
            return true;
        default:
            return f >= 46 && f <= 53;
    }
}

engine::Rect RectExtensions::Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float x = std::max(a.x, b.x);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float y = std::max(a.y, b.y);
    const float top = std::min(a.y + a.height, b.y + b.height);
    if (right >= x && top >= y) return {x, y, right - x, top - y};
    return {0, 0, 0, 0};
}

bool RectExtensions::Intersects(const engine::Rect& source, const engine::Rect& rect) {
    return !(source.xMax() < rect.xMin() || source.xMin() > rect.xMax() || source.yMax() < rect.yMin() ||
             source.yMin() > rect.yMax());
}

std::string StringExtensions::ConvertToThousandsFormat(int32_t number) {
    const bool negative = number < 0;
    const std::string digits = std::to_string(negative ? -static_cast<int64_t>(number) : static_cast<int64_t>(number));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string MiscExtensions::ToFileSize(int64_t size) {
    constexpr double kUnit = 1024.0;
    if (size < 1024) return std::to_string(size) + " bytes";
    if (size < 1024 * 1024) return std::to_string(size / 1024) + "KB";
    static const char* const kUnits[] = {"MB", "GB", "TB", "PB", "EB"};
    int k = 2;
    double scale = kUnit * kUnit;
    while (k < 6 && static_cast<double>(size) >= scale * kUnit) {
        scale *= kUnit;
        ++k;
    }
    std::string text;
    TryFormatValue(FormatArg(static_cast<double>(size) / scale), "F0", text);
    return text + kUnits[k - 2];
}

namespace {
engine::Vector3 Direction(engine::Vector3 v, bool isNormalized) {
    if (isNormalized) return v;
    const float length = v.magnitude();
    return length > 0.00001f ? v / length : engine::Vector3::zero();
}
}  // namespace

engine::Vector3 VectorExtensionMethods::NearestPointOnAxis(engine::Vector3 axisDirection, engine::Vector3 point,
                                                           bool isNormalized) {
    const engine::Vector3 d = Direction(axisDirection, isNormalized);
    return d * engine::Vector3::Dot(point, d);
}

engine::Vector3 VectorExtensionMethods::NearestPointOnLine(engine::Vector3 lineDirection, engine::Vector3 point,
                                                           engine::Vector3 pointOnLine, bool isNormalized) {
    const engine::Vector3 d = Direction(lineDirection, isNormalized);
    return pointOnLine + d * engine::Vector3::Dot(point - pointOnLine, d);
}

}  // namespace vantor
