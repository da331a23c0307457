/*
 * Tests the knock decision and the discard hint on plain card values, without a table or scene.
 * Hands are written as text, and cards are passed around as positions in that hand, with
 * PositionOf turning a name into the index the rules expect. The knock cases compare
 * AnalyseKnock's win type, remaining points, discard and permission separately. The hint tests
 * first run the meld search and hand its mask of melded cards to the hint, so both depend on which
 * melds the search picks.
 */
#include <gtest/gtest.h>

#include "engine/base/PlatformLog.h"
#include "game/cards/CardHintSystem.h"
#include "game/cards/DeadwoodRules.h"
#include "game/cards/MeldSearch.h"
#include "tests/game/cards/CardTestUtil.h"

namespace gin {
namespace {

using test::Hand;

// A null name gives -1, which stands for no card. A name missing from the hand gives -2, so a
// misspelt expected discard fails to match instead of reading as none.
int PositionOf(const std::vector<PlainCard>& cards, const char* name) {
    if (!name) return -1;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (test::Name(cards[i]) == name) return static_cast<int>(i);
    return -2;
}

// knockScore is what remains after the best allowed discard, not the points of all eleven cards. A
// null bestDiscard means the position is not compared.
struct KnockCase {
    const char* what;
    const char* hand;
    const char* taken;  // taken from the discard pile this turn, or null
    WinType winType;
    int knockScore;
    const char* bestDiscard;
    bool canWin;
};

TEST(KnockAvailability, BestAllowedDiscardDecides) {
    // The taken card changes the result for the same cards. With 4S and KH loose and the King
    // taken, 4S must go and 10 points stay, just inside the limit. With AH, 2S and KH loose,
    // keeping the King leaves 1 + 10 = 11 and no knock, while throwing it would leave 3.
    const KnockCase cases[] = {
        {"four and king loose", "AC 2C 3C 5D 6D 7D 8H 8S 8C 4S KH", nullptr, WinType::Knock, 4, "KH", true},
        {"the limit is included", "AC 2C 3C 5D 6D 7D 8H 8S 8C 10S JH", nullptr, WinType::Knock, 10, "JH", true},
        {"equal points: the higher rank", "AC 2C 3C 5D 6D 7D 8H 8S 8C QS JH", nullptr, WinType::Knock, 10, "QS", true},
        {"equal cards: the first in hand order", "KS AC 2C 3C 5D 6D 7D 8H 8S 8C KH", nullptr, WinType::Knock, 10, "KS", true},
        {"twelve after the discard", "AC 2C 3C 4C 5D 6D 7D 8D 9S 3H JS", nullptr, WinType::Knock, 12, "JS", false},
        {"one loose card", "AC 2C 3C 5D 6D 7D 8H 8S 8C 8D KS", nullptr, WinType::Gin, 0, "KS", true},
        {"all eleven melded", "AC 2C 3C 4C 5D 6D 7D 8H 8S 8C 8D", nullptr, WinType::BigGin, 0, nullptr, true},
        {"ten cards never knock", "AC 2C 3C 5D 6D 7D 8H 8S 8C 4S", nullptr, WinType::Gin, 0, "4S", false},
        // The card just taken from the discard pile is never the discard.
        {"taken king stays", "AC 2C 3C 5D 6D 7D 8H 8S 8C 4S KH", "KH", WinType::Knock, 10, "4S", true},
        {"taken king blocks the knock", "4C 5C 6C 7C 9D 10D JD QD AH 2S KH", "KH", WinType::Knock, 11, "2S", false},
        {"same hand, king from the stock", "4C 5C 6C 7C 9D 10D JD QD AH 2S KH", nullptr, WinType::Knock, 3, "KH", true},
        // The applied melds leave AH and 2H loose, yet throwing 3D leaves ten melded cards: a gin.
        {"gin behind a knock", "3D 6C 3C 10H 3H AH 2H 4C 10C 10D 5C", nullptr, WinType::Gin, 0, "3D", true},
    };
    for (const KnockCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto cards = Hand(c.hand);
        const KnockAnalysis k = AnalyseKnock(cards, PositionOf(cards, c.taken));
        EXPECT_EQ(k.winType, c.winType);
        EXPECT_EQ(k.knockScore, c.knockScore);
        if (c.bestDiscard) {
            EXPECT_EQ(k.bestDiscard, PositionOf(cards, c.bestDiscard));
        }
        // Permission is checked apart from the type: the ten-card hand has type Gin and 0 points,
        // yet may not win.
        EXPECT_EQ(k.canWin, c.canWin);
    }
}

// What the table shows stays the applied melds' deadwood even where the win type differs.
TEST(KnockAvailability, GinBehindAKnockStillShowsTheAppliedDeadwood) {
    const auto cards = Hand("3D 6C 3C 10H 3H AH 2H 4C 10C 10D 5C");
    const MeldSearchResult r = FindBestSequences(cards, false, {});
    // Two arrangements cost the same 3 points: the three Threes leave AH and 2H loose, while the
    // runs 3C to 6C and AH to 3H leave just 3D. The search applies the first, with two loose
    // cards, but the second is what makes the hand a gin.
    EXPECT_EQ(r.deadwood, 3);
    EXPECT_EQ(static_cast<int>(cards.size()) - r.chosen.CardCount(), 2);  // two loose cards on the table
    EXPECT_EQ(AnalyseKnock(cards).winType, WinType::Gin);
}

class HintTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlatformLog::SetEchoToStderr(false);
        // The callback holds a pointer to this fixture, so TearDown has to unsubscribe it before
        // the fixture is destroyed.
        m_Id = engine::PlatformLog::Subscribe([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
    }
    void TearDown() override {
        engine::PlatformLog::Unsubscribe(m_Id);
        engine::PlatformLog::SetEchoToStderr(true);
    }
    // Returns a pointer into a static string so that it outlives the call. The next call
    // overwrites it, so compare one result before asking for another.
    const char* Hint(const std::vector<PlainCard>& cards, const char* taken = nullptr) {
        const uint64_t melded = FindBestSequences(cards, false, {}).chosen.Mask();
        const int p = CardHintSystem::GetRecommendedDiscardCard(cards, melded, PositionOf(cards, taken));
        static std::string name;
        name = p < 0 ? "none" : test::Name(cards[static_cast<std::size_t>(p)]);
        return name.c_str();
    }
    std::vector<std::string> log;

private:
    int m_Id = 0;
};

TEST_F(HintTest, RecommendsTheBiggestLooseCard) {
    // 10H and KS both count ten and the higher rank wins, as with JH and QS in the next case. A
    // fully melded hand has nothing to recommend and gives none.
    EXPECT_STREQ(Hint(Hand("AC 2C 3C 5D 6D 7D 8H 4S 10H KS")), "KS");
    EXPECT_STREQ(Hint(Hand("AC 2C 3C 5D 6D 7D 8H 4S JH QS")), "QS");
    EXPECT_STREQ(Hint(Hand("AC 2C 3C 5D 6D 7D 8H 8S 8C 9S AH")), "9S");
    EXPECT_STREQ(Hint(Hand("AC 2C 3C 4C 5D 6D 7D 8H 8S 8C 8D")), "none");
    EXPECT_STREQ(Hint(Hand("AC 2C 3C 5D 6D 7D 8H 8S 8C 4S KH")), "KH");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "[提示系统] 推荐丢弃: hearts-King (米数: 10)");
}

TEST_F(HintTest, NeverPointsAtTheCardTakenFromThePile) {
    // The same hand gives KH above, where no card was taken. Marking the King as taken moves the
    // hint to the next loose card, 4S.
    EXPECT_STREQ(Hint(Hand("AC 2C 3C 5D 6D 7D 8H 8S 8C 4S KH"), "KH"), "4S");
    EXPECT_EQ(CardHintSystem::GetCardDeadwoodValue(test::Card("QD")), 10);
    EXPECT_EQ(CardHintSystem::GetCardDeadwoodValue(test::Card("7D")), 7);
}

}  // namespace
}  // namespace gin
