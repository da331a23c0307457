#include "framework/core/numbers/MathHelper.h"

#include <cmath>

namespace vantor {

using engine::Color;
using engine::Vector3;

namespace {
constexpr float kRad2Deg = 57.29578f;
}

float MathHelper::AngleOfVector(Vector3 v) {
    return static_cast<float>(std::atan2(static_cast<double>(v.y), static_cast<double>(v.x))) * kRad2Deg;
}

float MathHelper::AngleFrom2Position(Vector3 from, Vector3 to) {
    const float dy = to.y - from.y;
    const float dx = to.x - from.x;
    return static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx))) * kRad2Deg;
}

eMovingDir MathHelper::Angle2AnimDir(float a) {
    if (a >= -45 && a <= 30) return eMovingDir::kRight;
    if (a > 30 && a <= 90) return eMovingDir::kUp_Right;
    if (a > 90 && a <= 150) return eMovingDir::kUp_Left;
    if (a > 150) return eMovingDir::kLeft;
    if (a >= -90 && a < -45) return eMovingDir::kDown_Right;
    if (a >= -135 && a < -90) return eMovingDir::kDown_Left;
    return eMovingDir::kLeft;  // below -135, or NaN
}

std::string BigIntHelper::Convert2CurrencyFormat(std::string_view msg, int offset) {
    std::string out;
    out.reserve(msg.size() + msg.size() / 2);
    for (size_t i = 0; i < msg.size(); ++i) {
        out += msg[i];
        const int remaining = static_cast<int>(msg.size() - i - 1);
        if (offset != 0 && remaining >= 2 && remaining % offset == 0) out += ',';
    }
    return out;
}

Vector3 BezierUtils::Calculate2OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

std::vector<Vector3> BezierUtils::Get2OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, int segmentNum) {
    std::vector<Vector3> points(segmentNum > 0 ? static_cast<size_t>(segmentNum) : 0);
    Get2OrderPoints(p0, p1, p2, points);
    return points;
}

void BezierUtils::Get2OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, std::vector<Vector3>& outData) {
    const size_t n = outData.size();
    for (size_t i = 1; i <= n; ++i) {
        outData[i - 1] = Calculate2OrderPoint(static_cast<float>(i) / static_cast<float>(n), p0, p1, p2);
    }
}

Vector3 BezierUtils::Calculate3OrderPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<Vector3> BezierUtils::Get3OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, int segmentNum) {
    std::vector<Vector3> points(segmentNum > 0 ? static_cast<size_t>(segmentNum) : 0);
    Get3OrderPoints(p0, p1, p2, p3, points);
    return points;
}

void BezierUtils::Get3OrderPoints(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, std::vector<Vector3>& outData) {
    const size_t n = outData.size();
    for (size_t i = 1; i <= n; ++i) {
        outData[i - 1] = Calculate3OrderPoint(static_cast<float>(i) / static_cast<float>(n), p0, p1, p2, p3);
    }
}

Color ColorGradientHelper::CalcualteColor(const std::vector<Color>& colors, float precent) {
    if (colors.empty()) return Color::clear();
    const Color& last = colors.back();
    if (precent >= 1) return last;
    if (colors.size() == 1) return last;
    if (precent < 0) return colors.front();
    const size_t n = colors.size();
    const float step = 1.0f / static_cast<float>(n - 1);
    const float q = precent / step;
    if (!(q < static_cast<float>(n - 1))) return last;  // also catches NaN
    const size_t k = static_cast<size_t>(q);
    const float local = (precent - static_cast<float>(k) * step) / step;
    const Color& a = colors[k];
    const Color& b = colors[k + 1];
    return {a.r * (1 - local) + b.r * local, a.g * (1 - local) + b.g * local, a.b * (1 - local) + b.b * local,
            a.a * (1 - local) + b.a * local};
}

}  // namespace vantor
