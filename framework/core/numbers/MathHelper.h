#pragma once
// Small math facilities of the framework: angles and eight-way directions, digit grouping of
// number texts, quadratic and cubic Bezier points, and a multi-stop colour gradient.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

namespace vantor {

enum class eMovingDir {
    kNull = 0,
    kUp = 1,
    kDown = 2,
    kLeft = 3,
    kRight = 4,
    kUp_Right = 5,
    kUp_Left = 6,
    kDown_Right = 7,
    kDown_Left = 8,
};

class MathHelper {
public:
    // Degrees in -180 .. 180, counter-clockwise from the positive x axis; z is ignored.
    static float AngleOfVector(engine::Vector3 v);
    static float AngleFrom2Position(engine::Vector3 from, engine::Vector3 to);
    // Sectors of unequal width: right is -45..30, up-right 30..90, up-left 90..150, and left
    // everything else above 150 or below -135 (and NaN). Never kNull, kUp or kDown.
    static eMovingDir Angle2AnimDir(float angle);
};

class BigIntHelper {
public:
    // Inserts "," before every group of `offset` characters counted from the end, except that
    // the last two characters are never split off: ("1234567", 3) gives "1,234,567",
    // ("1234", 1) gives "1,2,34". An offset of 0 never separates.
    static std::string Convert2CurrencyFormat(std::string_view msg, int offset);
};

class BezierUtils {
public:
    // B(t) = (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2; t is not clamped.
    static engine::Vector3 Calculate2OrderPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);
    // N points B(i/N), i = 1..N: p0 itself is not included, the last point is p2.
    static std::vector<engine::Vector3> Get2OrderPoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                        int segmentNum);
    // Fills outData; N is its size.
    static void Get2OrderPoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                std::vector<engine::Vector3>& outData);

    static engine::Vector3 Calculate3OrderPoint(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                engine::Vector3 p3);
    static std::vector<engine::Vector3> Get3OrderPoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                                        engine::Vector3 p3, int segmentNum);
    static void Get3OrderPoints(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                std::vector<engine::Vector3>& outData);
};

class ColorGradientHelper {
public:
    // The colours are evenly spaced stops from 0 to 1. At 1 or above the last colour; between
    // stops the two neighbours mixed linearly. A list of one colour gives that colour; an empty
    // list gives clear (0, 0, 0, 0) and a precent below 0 the first colour.
    static engine::Color CalcualteColor(const std::vector<engine::Color>& colors, float precent);
};

}  // namespace vantor
