/*
 * Exercises a nearest-point search. Points are added to a VectorEngine, each is scored against a
 * target by weighted squared distance, and sorting puts the lowest score first. Query also leaves
 * the points sorted, so GetData(0) and onwards can be read as a ranking afterwards.
 * VectorEngineTester supplies named sample points, which Awake has to load before its engine is
 * used.
 */
#include "framework/core/numbers/VectorEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/LogCapture.h"

using testsupport::LogCapture;

namespace vantor {
namespace {

std::shared_ptr<VectorData> Point(float a, float b, float c) {
    auto v = std::make_shared<VectorData>(3);
    v->setVectorRawData({a, b, c});
    return v;
}

std::string NameAt(VectorEngine& e, int i) {
    auto* p = dynamic_cast<VectorDataTester*>(e.GetData(i).get());
    // A missing point and one of another type both give an empty name, since dynamic_cast returns
    // null for either.
    return p ? p->name : "";
}

TEST(VectorEngineTest, ZeroWeightIgnoresADimension) {
    VectorEngine engine(3, {1, 1, 0});
    EXPECT_EQ(engine.SqrMagnitude(*Point(1, 1, 9), *Point(1, 1, 0)), 0.0f);
    VectorEngine defaults(3);
    EXPECT_EQ(defaults.SqrMagnitude(*Point(1, 1, 9), *Point(1, 1, 0)), 81.0f);
}

TEST(VectorEngineTest, TesterPointsSortByNearness) {
    VectorEngineTester tester;
    tester.Awake();
    VectorEngine& engine = *tester.engineForTest();
    VectorDataTester target("Target", 2, 2, 0);
    auto nearest = std::dynamic_pointer_cast<VectorDataTester>(engine.Query(target));
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->name, "X2Y2");
    // These two tie at a squared distance of 1 + 1 = 2, so their order is left open and the names
    // are compared as a set.
    EXPECT_EQ((std::set<std::string>{NameAt(engine, 1), NameAt(engine, 2)}), (std::set<std::string>{"X1Y1", "X3Y3"}));
    EXPECT_EQ((std::set<std::string>{NameAt(engine, 3), NameAt(engine, 4)}), (std::set<std::string>{"X2", "Y2"}));
    EXPECT_EQ(engine.GetData(1)->vectorScore(), 2.0f);
    EXPECT_EQ(engine.GetData(-1), nullptr);
    EXPECT_EQ(engine.GetData(15), nullptr);
}

TEST(VectorEngineTest, EmptyEngineQueriesNothing) {
    VectorEngine engine(2);
    VectorData target;
    EXPECT_EQ(engine.Query(target), nullptr);
    engine.SortData(target);
    EXPECT_EQ(engine.GetData(0), nullptr);
}

TEST(VectorEngineTest, RatioPenalisedDistance) {
    VectorEngine engine(1);
    auto one = [](float v) {
        auto d = std::make_shared<VectorData>(1);
        d->Set(0, v);
        return d;
    };
    struct Case {
        float target, source, expected;
    };
    // The ratio is target / source, and its band selects the formula. The last summand is the
    // squared difference: for 11 against 10 the sum is 100 + 100 + 1 = 201. At ratio 0.5 the score
    // is 0 although the values differ by 5.
    const Case cases[] = {
        {5, 10, 0},                       // ratio 0.5: nothing
        {10, 10, 100},                    // ratio 1: 100 + 0
        {9, 10, 90 + 1},                  // ratio 0.9: 100 r + 1
        {11, 10, 1000 * 0.1f + 100 + 1},  // ratio 1.1
        {20, 10, -50 * 0.5f + 200 + 100}, // ratio 2
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(engine.SqrMagnitude2(*one(c.target), *one(c.source)), c.expected, 1e-3) << c.target;
    }
}

// Doubling grows with its input, so it changes the scores but not the ranking: squared distances
// 1, 9 and 25 become 2, 18 and 50.
class Doubled : public VectorData {
public:
    Doubled(float x) : VectorData(1) { Set(0, x); }

protected:
    float AdjustValue(float value) const override { return value * 2; }
};

TEST(VectorEngineTest, AdjustedScoresKeepTheOrder) {
    VectorEngine engine(1);
    for (float x : {5.f, 1.f, 3.f}) engine.AddSourceData(std::make_shared<Doubled>(x));
    Doubled target(0);
    engine.SortData(target);
    EXPECT_EQ(engine.GetData(0)->vectorScore(), 2.0f);
    EXPECT_EQ(engine.GetData(1)->vectorScore(), 18.0f);
    EXPECT_EQ(engine.GetData(2)->vectorScore(), 50.0f);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(VectorEngineTesterTest, DebugTriggerLogsThreeNearestOnce) {
    testsupport::LogCapture logs;
    VectorEngineTester tester;
    tester.Awake();
    tester.m_TargetValue = {5, 0.2f, 0};
    tester.OnValidate();  // trigger not set: nothing
    EXPECT_TRUE(logs.empty());
    // The flag acts as a one-shot button: OnValidate logs the results and clears it, so a further
    // call would log nothing until it is set again.
    tester.m_Debug = true;
    tester.OnValidate();
    EXPECT_FALSE(tester.m_Debug);
    ASSERT_EQ(logs.entries().size(), 3u);
    EXPECT_EQ(logs.entries()[0].text, "Result:X5");
    EXPECT_EQ(logs.entries()[1].text, "Result:X4");
}

}  // namespace
}  // namespace vantor
