// The round-over rows: the deadwood row's size and places, the meld row's gaps between melds,
// and the layoff of the defender's deadwood onto the knocker's melds.
#include "TableTestKit.h"

#include "game/cards/CardsArea.h"

namespace gin::tabletest {
namespace {

// Stands in for the score ball and keeps the last number handed to it. The starting -1 is no
// possible sum of card points, so a row that never reports is told apart from one that reports 0.
class Ball : public MonoBehaviour, public IScoreLabel {
    ENGINE_COMPONENT(Ball)
public:
    void SetScore(int s) override { score = s; }
    int score = -1;
};

class CardsAreaTest : public TableTest {
protected:
    // Drives the area's animation to its end, for the deadwood row and the meld row alike. It
    // steps up to 300 frames of 1/60 s, so an animation longer than 5 s fails. The ASSERT leaves
    // just this helper, and the calling test goes on after it.
    template <class Area>
    void Run(Area* area, std::vector<Card*> cards) {
        bool done = false;
        // The lambda captures nothing and takes its inputs as parameters: a coroutine keeps its
        // parameters in its own frame, while captures would die with the temporary lambda at the
        // end of this statement.
        area->StartCoroutine([](Area* a, std::vector<Card*> c, bool* d) -> Routine {
            co_await a->AnimateCardsToAreaSimultaneously(std::move(c));
            *d = true;
        }(area, std::move(cards), &done));
        for (int i = 0; i < 300 && !done; ++i) Engine::Step(1.0f / 60);
        ASSERT_TRUE(done);
        Settle(0.5f);
    }
    // Keeps the order of the texts, so a test can refer to a card by its index in the list it
    // wrote.
    std::vector<Card*> MakeCards(GameObject* parent, const std::vector<std::string>& texts) {
        std::vector<Card*> out;
        for (const auto& t : texts) out.push_back(MakeCard(t, parent));
        return out;
    }
};

// The width adds up from the paddings 20 and 20, one whole card of 190 and three steps of 55 for
// the cards that overlap it: 20 + 190 + 165 + 20 = 395.
TEST_F(CardsAreaTest, DeadwoodRowSizesItselfAndKeepsTheHandsOrder) {
    GameObject* handGo = Rect("Hand", canvas, {0, -600}, {1000, 300});
    const auto cards = MakeCards(handGo, {"2C", "5D", "9H", "KS"});
    // The row starts 100 wide, so the 395 checked later can come only from the row's own sizing.
    GameObject* rowGo = Rect("DeadwoodRow", canvas, {0, 0}, {100, 271});
    GameObject* frameGo = Rect("Frame", rowGo, {0, 0}, {100, 271});
    frameGo->AddComponent<CanvasGroup>();
    // Switched off beforehand, so that finding it active at the end shows the filled row turned it
    // on.
    frameGo->SetActive(false);
    auto* row = rowGo->AddComponent<DeadwoodArea>();
    auto* ball = Rect("Ball", canvas, {0, 200}, {50, 50})->AddComponent<Ball>();
    row->m_LeftPadding = 20;
    row->m_RightPadding = 20;
    row->m_Frame = RT(frameGo);
    row->set_ScoreBall(ball);
    row->Init();
    // Given highest value first, they land in the hand's order.
    Run(row, {cards[3], cards[2], cards[1], cards[0]});
    EXPECT_FLOAT_EQ(RT(rowGo)->rect().width, 395);
    // Works back from the centre to the left edge. Card centres then lie at left + 115, 170, 225
    // and 280, and the last one plus 95 for half a card and 20 for padding reaches the right edge
    // at 395.
    const float left = rowGo->transform()->position().x - 395 * 0.5f;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cards[i]->transform()->parent(), rowGo->transform());
        EXPECT_EQ(cards[i]->transform()->GetSiblingIndex(), static_cast<int>(i) + 1);  // after the frame
        EXPECT_NEAR(cards[i]->transform()->position().x, left + 20 + 95 + 55 * static_cast<float>(i), 0.01f);
        EXPECT_FALSE(cards[i]->isReversed());
    }
    // The King counts ten, so the ball gets 26.
    EXPECT_EQ(ball->score, 2 + 5 + 9 + 10);
    EXPECT_TRUE(frameGo->activeSelf());
    EXPECT_FLOAT_EQ(RT(frameGo)->rect().width, 395);
}

TEST_F(CardsAreaTest, EmptyDeadwoodRowIsItsPaddingsWithNoFrame) {
    GameObject* rowGo = Rect("DeadwoodRow", canvas, {0, 0}, {100, 271});
    GameObject* frameGo = Rect("Frame", rowGo, {0, 0}, {100, 271});
    auto* row = rowGo->AddComponent<DeadwoodArea>();
    row->m_LeftPadding = 20;
    row->m_RightPadding = 30;
    row->m_Frame = RT(frameGo);
    row->Init();
    std::vector<Card*> none;
    // Calls the sizing step directly, without the coroutine. With no cards the width is just 20 +
    // 30, and no card's width is added.
    row->BeforeAnimatingCardsToArea(none);
    EXPECT_FLOAT_EQ(RT(rowGo)->rect().width, 50);
    EXPECT_EQ(row->CalculateDeadwood(), 0);
}

// Neighbours within a meld are 55 apart and the step from the Six to the first Nine is 95, which
// makes the extra gap between melds 40.
TEST_F(CardsAreaTest, MeldRowOpensAGapBetweenMelds) {
    GameObject* handGo = Rect("Hand", canvas, {0, -600}, {1000, 300});
    const auto cards = MakeCards(handGo, {"4S", "5S", "6S", "9C", "9D", "9H"});
    // Both melds are made before the row is filled, since the gap has to fall on the border
    // between them.
    TableSequence::Create({cards[0], cards[1], cards[2]}, Constants::sequenceColors[0], TypeOfSequence::Run, false);
    TableSequence::Create({cards[3], cards[4], cards[5]}, Constants::sequenceColors[1], TypeOfSequence::Set, false);
    GameObject* rowGo = Rect("MeldRow", canvas, {0, 300}, {100, 271});
    auto* row = rowGo->AddComponent<MeldArea>();
    Run(row, cards);
    std::vector<float> gaps;
    for (std::size_t i = 1; i < cards.size(); ++i)
        gaps.push_back(cards[i]->transform()->position().x - cards[i - 1]->transform()->position().x);
    // Positions carry small float errors. Rounding to hundredths lets the whole list be compared
    // for equality below.
    for (float& g : gaps) g = std::round(g * 100) / 100;
    EXPECT_EQ(gaps, (std::vector<float>{55, 55, 95, 55, 55}));
    // The first card's centre lies half a card from the row's origin.
    EXPECT_NEAR(cards[0]->transform()->position().x, rowGo->transform()->position().x + 95, 0.01f);
    // Melded cards keep their colours in the row.
    EXPECT_EQ(cards[3]->cardImage()->color(), Constants::sequenceColors[1]);
}

// The run 4-5-6 takes the Three in front and the Seven behind. The Eight would fit only after the
// Seven has joined, and the plan looks at the meld as it stood before, so the Eight stays as
// deadwood.
TEST_F(CardsAreaTest, LayoffFitsBothEndsOfARunButDoesNotChain) {
    GameObject* knockerGo = Rect("Knocker", canvas, {0, -600}, {1000, 300});
    GameObject* defenderGo = Rect("Defender", canvas, {0, 600}, {1000, 300});
    const auto run = MakeCards(knockerGo, {"4S", "5S", "6S"});
    const auto meld = TableSequence::Create(run, Constants::sequenceColors[0], TypeOfSequence::Run, false);
    const auto loose = MakeCards(defenderGo, {"3S", "7S", "8S"});

    GameObject* meldGo = Rect("MeldRow", canvas, {-200, 200}, {100, 271});
    auto* meldRow = meldGo->AddComponent<MeldArea>();
    meldRow->m_CardMoveHolder = layer->transform();
    GameObject* deadGo = Rect("DeadwoodRow", canvas, {0, -200}, {100, 271});
    auto* deadRow = deadGo->AddComponent<DeadwoodArea>();
    deadRow->Init();
    Run(meldRow, run);
    Run(deadRow, loose);

    // Tested from the row's last card to its first: the Seven, then the Three.
    const MeldArea::LayoffPlan plan = meldRow->PlanLayoff(deadRow);
    // Stops the test here if the count is off, because the next lines index both entries. The
    // second half of a pair is the run's end card that the loose card joins: Seven to Six, Three
    // to Four.
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].first.get(), loose[1]);
    EXPECT_EQ(plan[0].second.get(), run[2]);
    EXPECT_EQ(plan[1].first.get(), loose[0]);
    EXPECT_EQ(plan[1].second.get(), run[0]);

    bool done = false;
    meldRow->StartCoroutine([](MeldArea* m, DeadwoodArea* d, bool* flag) -> Routine {
        // The layoff still finds both cards to move after the plan was made above, so planning
        // alone must not move any card.
        co_await m->CalculateLayoff(d);
        *flag = true;
    }(meldRow, deadRow, &done));
    Engine::StepSeconds(0.5f);
    EXPECT_FALSE(done);  // a 0.5 s flight and a 0.1 s pause per card
    // Two cards at 0.6 s take about 1.2 s, well inside these 200 frames, or 3.3 s.
    for (int i = 0; i < 200 && !done; ++i) Engine::Step(1.0f / 60);
    ASSERT_TRUE(done);
    Settle(0.5f);

    // The Seven flies first, yet both the meld's own list and the row's children must end in rank
    // order.
    EXPECT_EQ(Names(meld->GetCardsOfThisSequence()), (std::vector<std::string>{"3S", "4S", "5S", "6S", "7S"}));
    std::vector<Card*> rowCards;
    for (Transform* t : meldGo->transform()->children()) rowCards.push_back(t->gameObject()->GetComponent<Card>());
    EXPECT_EQ(Names(rowCards), (std::vector<std::string>{"3S", "4S", "5S", "6S", "7S"}));
    // The laid-off cards belong to the same meld now, so no wider gap may appear beside them.
    for (std::size_t i = 1; i < rowCards.size(); ++i)
        EXPECT_NEAR(rowCards[i]->transform()->position().x - rowCards[i - 1]->transform()->position().x, 55, 0.01f);
    EXPECT_EQ(loose[0]->inSequence(), meld);
    EXPECT_EQ(deadRow->CalculateDeadwood(), 8);
}

}  // namespace
}  // namespace gin::tabletest
