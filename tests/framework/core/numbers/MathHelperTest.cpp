/*
 * Checks four independent groups of stateless functions: angles and the direction chosen from
 * them, digit grouping in long number texts, Bezier points, and colours along a gradient. The
 * inputs sit mostly on the edges, such as sector limits, empty lists and positions outside 0 to 1,
 * because that is where a changed comparison would show.
 */
#include "framework/core/numbers/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantor {
namespace {

using engine::Color;
using engine::Vector3;

TEST(MathHelperTest, AnglesAndDirections) {
    EXPECT_FLOAT_EQ(MathHelper::AngleOfVector({0, 1, 7}), 90.0f);
    EXPECT_FLOAT_EQ(MathHelper::AngleOfVector({-1, 0, 0}), 180.0f);
    // The vector runs from the first position to the second, here (0, -1), hence -90.
    EXPECT_FLOAT_EQ(MathHelper::AngleFrom2Position({1, 1, 0}, {1, 0, 0}), -90.0f);

    struct Case {
        float angle;
        eMovingDir dir;
    };
    // The sectors are uneven and each edge belongs to one side: right covers -45 to 30 with both
    // ends included, so 30.5 is already up-right. NaN compares false with any bound and ends up as
    // left.
    const Case cases[] = {
        {30, eMovingDir::kRight},       {30.5f, eMovingDir::kUp_Right}, {-45, eMovingDir::kRight},
        {-45.5f, eMovingDir::kDown_Right}, {90, eMovingDir::kUp_Right}, {90.5f, eMovingDir::kUp_Left},
        {150, eMovingDir::kUp_Left},    {150.5f, eMovingDir::kLeft},    {180, eMovingDir::kLeft},
        {-180, eMovingDir::kLeft},      {-90, eMovingDir::kDown_Right}, {-90.5f, eMovingDir::kDown_Left},
        {-135, eMovingDir::kDown_Left}, {-135.5f, eMovingDir::kLeft},   {NAN, eMovingDir::kLeft},
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::Angle2AnimDir(c.angle), c.dir) << c.angle;
}

TEST(BigIntHelperTest, GroupsDigitsButNeverTheLastTwo) {
    struct Case {
        const char* text;
        int offset;
        const char* expected;
    };
    // Commas are counted from the right, and one that would split the last two digits is left out:
    // offset 1 gives 1,2,34 and not 1,2,3,4. Offset 0 disables grouping.
    const Case cases[] = {
        {"1234567", 3, "1,234,567"}, {"1234", 3, "1,234"}, {"123", 3, "123"}, {"1234", 1, "1,2,34"},
        {"1234", 0, "1234"},         {"", 3, ""},          {"12345", 2, "1,23,45"},
    };
    for (const Case& c : cases) EXPECT_EQ(BigIntHelper::Convert2CurrencyFormat(c.text, c.offset), c.expected);
}

TEST(BezierUtilsTest, PointListsStartOneSegmentAfterTheStart) {
    const Vector3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{3, 3, 3};
    auto one = BezierUtils::Get2OrderPoints(p0, p1, p2, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], p2);
    EXPECT_TRUE(BezierUtils::Get2OrderPoints(p0, p1, p2, 0).empty());
    auto four = BezierUtils::Get2OrderPoints(p0, p1, p2, 4);
    ASSERT_EQ(four.size(), 4u);
    // Point i of n lies at t = (i + 1) / n, so index 1 of 4 is t = 0.5.
    EXPECT_EQ(four[1], BezierUtils::Calculate2OrderPoint(0.5f, p0, p1, p2));
    EXPECT_EQ(four[1], Vector3(1, 1, 0));

    // The cubic form takes its point count from the size of the vector passed in.
    std::vector<Vector3> out(2);
    BezierUtils::Get3OrderPoints(p0, p1, p2, p3, out);
    EXPECT_EQ(out[1], p3);
    EXPECT_EQ(BezierUtils::Calculate3OrderPoint(0, p0, p1, p2, p3), p0);
    // t is not clamped.
    EXPECT_EQ(BezierUtils::Calculate2OrderPoint(2, p0, p1, p2), Vector3(4, -8, 0));
}

TEST(ColorGradientHelperTest, EvenlySpacedStops) {
    const std::vector<Color> three{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}};
    EXPECT_EQ(ColorGradientHelper::CalcualteColor(three, 0.5f), three[1]);
    EXPECT_EQ(ColorGradientHelper::CalcualteColor(three, 0.25f), Color(0.5f, 0.5f, 0, 1));
    EXPECT_EQ(ColorGradientHelper::CalcualteColor(three, 0.0f), three[0]);
    EXPECT_EQ(ColorGradientHelper::CalcualteColor(three, 1.0f), three[2]);
    EXPECT_EQ(ColorGradientHelper::CalcualteColor(three, 7.0f), three[2]);
    EXPECT_EQ(ColorGradientHelper::CalcualteColor({{0.2f, 0.3f, 0.4f, 1}}, 0.3f), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(ColorGradientHelper::CalcualteColor({}, 0.3f), Color::clear());
    EXPECT_EQ(ColorGradientHelper::CalcualteColor(three, -3.0f), three[0]);
}

}  // namespace
}  // namespace vantor
