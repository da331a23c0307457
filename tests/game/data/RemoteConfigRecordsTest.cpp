// The remote-configuration records read from their JSON texts.
#include <gtest/gtest.h>

#include "game/data/RemoteConfigRecords.h"

using namespace gin;
using Json = nlohmann::json;

TEST(RemoteConfigRecords, AbsentMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Carries unknown members at three depths ("extra", "future" and "unknown") and leaves known
    // ones out, so reading must pass over the first kind and fill in the second.
    auto ab = ParseRemoteRecord<RoundWinRateABConfigWrapper>(R"({
        "type": "ab_2",
        "tr": {"isUseBOpt": 1, "rb3": {"lowEdge": 0.3, "highEdge": 0.7, "extra": 5},
               "cards": {"p_w": {"d_3": 40}}, "future": [1, 2]},
        "unknown": {"x": 1}
    })");
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->type, "ab_2");
    ASSERT_NE(ab->tr, nullptr);
    EXPECT_EQ(ab->aj, nullptr);
    EXPECT_EQ(ab->or_, nullptr);
    EXPECT_EQ(ab->tr->isUseBOpt, 1);
    EXPECT_EQ(ab->tr->isWinStreakOpt, 0);
    EXPECT_DOUBLE_EQ(ab->tr->rb3->lowEdge, 0.3);
    // An absent number reads as 0, while an absent nested record, such as ra3 below, stays a null
    // pointer. Callers have to test the pointer before they use it.
    EXPECT_DOUBLE_EQ(ab->tr->rb3->lowHigh, 0.0);
    EXPECT_EQ(ab->tr->ra3, nullptr);
    const auto& w = *ab->tr->cards->p_w;
    EXPECT_EQ(w.d_3, 40);
    // The five weights that were left out, checked together: only d_3 was given.
    EXPECT_EQ(w.d_1 + w.d_2 + w.d_4 + w.d_5 + w.d_6, 0);
    EXPECT_EQ(ab->tr->cards->a_w, nullptr);

    auto noType = ParseRemoteRecord<IncomeRuleConfig>(R"({"tr": {}})");
    // An empty "tr" object still produces a strategy record; only its list is unset.
    ASSERT_NE(noType, nullptr);
    EXPECT_FALSE(noType->type.has_value());
    EXPECT_FALSE(noType->tr->level_income_rules.has_value());
}

TEST(RemoteConfigRecords, NestedListsAndNulls) {
    // The first rule fills all three bands, the second has an explicit null and an absent list, so
    // present, null and missing are met in one text.
    auto income = ParseRemoteRecord<IncomeRuleConfig>(R"({"type":"inc","tr":{"level_income_rules":[
        {"level": 5, "high_arpu": {"revenue_gte": 1.5}, "middle_arpu": {"l_r": 0.2, "h_r": 1.5},
         "low_arpu": [{"days_lte": 3, "days_gt": 1, "revenue_lte": 0.05}]},
        {"level": 10, "high_arpu": null}]}})");
    ASSERT_NE(income, nullptr);
    const auto& rules = *income->tr->level_income_rules;
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].level, 5);
    EXPECT_DOUBLE_EQ(rules[0].high_arpu->revenue_gte, 1.5);
    EXPECT_DOUBLE_EQ(rules[0].middle_arpu->h_r, 1.5);
    EXPECT_EQ((*rules[0].low_arpu)[0].days_lte, 3);
    // An explicit null gives the same null pointer as a member that is left out.
    EXPECT_EQ(rules[1].high_arpu, nullptr);
    EXPECT_FALSE(rules[1].low_arpu.has_value()) << "an absent list cannot be evaluated and stays none";

    auto limits = ParseRemoteRecord<LimitRuleRuleWrapper>(R"({"or":{"ha":"5|6","limit_rules":[{"name":"a","level":3,"revenue":2}]}})");
    ASSERT_NE(limits, nullptr);
    // The JSON name is "or", a reserved word in C++, hence the underscore in the field. The text
    // "5|6" is kept whole; this layer does not split it.
    EXPECT_EQ(limits->or_->ha, "5|6");
    EXPECT_FALSE(limits->or_->la.has_value());
    EXPECT_EQ((*limits->or_->limit_rules)[0].name, "a");
    EXPECT_FALSE((*limits->or_->limit_rules)[0].extra.has_value());
}

// Covers text that is no JSON, a top-level array, a number where a string belongs and a string
// where a number belongs. The last two sit deep inside the record, yet the whole record is
// refused, so a caller never gets a half-filled one.
TEST(RemoteConfigRecords, MalformedTextGivesNone) {
    EXPECT_EQ(ParseRemoteRecord<InterVideoRulerConfig>("not json"), nullptr);
    EXPECT_EQ(ParseRemoteRecord<InterVideoRulerConfig>("[1,2]"), nullptr);
    EXPECT_EQ(ParseRemoteRecord<InterVideoRulerConfig>(R"({"tr": {"hv": {"ic": 5}}})"), nullptr);
    EXPECT_EQ(ParseRemoteRecord<UserValueGameConfigWrapper>(R"({"tr": {"hv": {"rate": {"lowEdge": "x"}}}})"), nullptr);
}

TEST(RemoteConfigRecords, EveryRecordRoundTrips) {
    // Members without a value are spelt out as null, because the writer emits them that way. A
    // member left out here would come back as null and make the comparison fail.
    const char* texts[] = {
        R"({"type":"i","tr":{"level_income_rules":[{"level":2,"high_arpu":{"revenue_gte":3.0},"middle_arpu":{"l_r":1.0,"h_r":2.0},"low_arpu":[{"days_lte":1,"days_gt":0,"revenue_lte":0.5}]}]},"aj":null,"or":null})",
        R"({"type":"v","tr":{"dv":{"ic":"1|2|3|60|30","ica":"h;1-30"},"hv":null,"mv":null,"lv":{"ic":"","ica":null}},"aj":null,"or":null})",
        R"({"type":"l","tr":{"limit_rules":[{"name":"n","extra":"e","level":4,"revenue":1.25}],"ha":"5","la":"1|2"},"aj":null,"or":null})",
        R"({"type":"u","tr":{"hv":{"rate":{"lowEdge":0.1,"lowHigh":0.2,"midHigh":0.3,"highEdge":0.4},"cards":{"p_w":{"d_1":1,"d_2":2,"d_3":3,"d_4":4,"d_5":5,"d_6":6},"a_w":null}},"mv":null,"lv":null},"aj":null,"or":null})",
        R"({"type":"ab","tr":{"isUseBOpt":1,"isWinStreakOpt":1,"rb3":null,"ra3":{"lowEdge":0.5,"lowHigh":0.6,"midHigh":0.7,"highEdge":0.8},"cards":null},"aj":null,"or":{"isUseBOpt":0,"isWinStreakOpt":0,"rb3":null,"ra3":null,"cards":null}})",
    };
    // An ASSERT leaves only the function it stands in, here the lambda, so a text that does not
    // parse ends its own check and the remaining texts still run.
    auto roundTrip = [](auto record, const char* text) {
        ASSERT_NE(record, nullptr) << text;
        // Both sides are compared as parsed trees, so spacing and member order do not matter.
        EXPECT_EQ(Json::parse(ToJsonText(*record)), Json::parse(text));
    };
    roundTrip(ParseRemoteRecord<IncomeRuleConfig>(texts[0]), texts[0]);
    roundTrip(ParseRemoteRecord<InterVideoRulerConfig>(texts[1]), texts[1]);
    roundTrip(ParseRemoteRecord<LimitRuleRuleWrapper>(texts[2]), texts[2]);
    roundTrip(ParseRemoteRecord<UserValueGameConfigWrapper>(texts[3]), texts[3]);
    roundTrip(ParseRemoteRecord<RoundWinRateABConfigWrapper>(texts[4]), texts[4]);

    // Enumerations travel as plain numbers: 5 reads as DoubleExpRankActivity and 2 as
    // Prop_CardTracker. Renumbering an enumerator would change the meaning of texts already in
    // use.
    const char* activity = R"({"activityType":5,"openLevel":3,"duration":600,"targetProgress":2,"rewardItems":[{"rewardType":2,"Count":3,"IsDouble":true}]})";
    roundTrip(ParseRemoteRecord<UserTypeActivityConfig>(activity), activity);
    auto a = ParseRemoteRecord<UserTypeActivityConfig>(activity);
    EXPECT_EQ(a->activityType, E_UserTypeActivity::DoubleExpRankActivity);
    EXPECT_EQ((*a->rewardItems)[0].rewardType, RewardType::Prop_CardTracker);
}
