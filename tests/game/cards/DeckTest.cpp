// The stock: its card templates, the seeded order of a round, the deal, the draw rules, the empty
// stock and the tap; with the discard pile beside it.
#include <set>


#include "tests/game/cards/TableTestKit.h"
#include "tests/game/cards/StockTestKit.h"

namespace gin::tabletest {
namespace {

// Ids, faces and names must agree with one another, since saved cards are found by id and the
// seeded shuffle starts from the names.
TEST_F(StockTest, PackagedTemplatesFollowTheFixedNamingScheme) {
    ASSERT_EQ(deck->cardsPool.size(), 52u);
    // Sets drop duplicates, so a size of 52 at the end proves that no id and no face occurs twice.
    std::set<int> ids;
    std::set<std::pair<int, int>> faces;
    std::vector<std::string> names;
    for (auto& ref : deck->cardsPool) {
        Card* card = ref->GetComponent<Card>();
        ASSERT_NE(card, nullptr);
        const int suit = static_cast<int>(card->cardColor), rank = static_cast<int>(card->cardValue);
        // Suit 2 with rank 11, for example, gives 2 * 13 + 11 = 37.
        EXPECT_EQ(card->cardID(), suit * 13 + rank) << ref->name();
        ids.insert(card->cardID());
        faces.insert({suit, rank});
        names.push_back(ref->name());
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(faces.size(), 52u);
    // Ordinal name order is id order: the seeded order depends on it.
    std::sort(names.begin(), names.end());
    // The two-digit prefix makes text order equal number order: 09 sorts before 10, where a bare 9
    // would sort after it.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(std::stoi(names[i].substr(0, 2)), static_cast<int>(i) + 1);
}

TEST_F(StockTest, SeededOrderIsAFunctionOfTheSeedAndTheNamesOnly) {
    ASSERT_TRUE(deck->ResetState(12345));
    const std::vector<std::string> first = StockNames();
    // The order is checked twice, against the test kit's ExpectedOrder and against the list
    // written out below. The written list still fails if the shuffle and the kit were both changed
    // in the same way.
    EXPECT_EQ(first, ExpectedOrder(12345));
    // Saved matches are restored from their seed: this order may never change.
    const std::vector<std::string> pinned = {
        "37_Hearts_J", "14_Diamonds_A", "01_Clubs_A", "02_Clubs_2", "21_Diamonds_8", "15_Diamonds_2",
        "07_Clubs_7", "49_Spades_10", "17_Diamonds_4", "32_Hearts_6", "13_Clubs_K", "11_Clubs_J",
        "30_Hearts_4", "35_Hearts_9", "09_Clubs_9", "43_Spades_4", "44_Spades_5", "46_Spades_7",
        "23_Diamonds_10", "20_Diamonds_7", "47_Spades_8", "12_Clubs_Q", "29_Hearts_3", "39_Hearts_K",
        "42_Spades_3", "38_Hearts_Q", "34_Hearts_8", "40_Spades_A", "10_Clubs_10", "04_Clubs_4", "33_Hearts_7",
        "22_Diamonds_9", "25_Diamonds_Q", "52_Spades_K", "26_Diamonds_K", "45_Spades_6", "51_Spades_Q",
        "31_Hearts_5", "24_Diamonds_J", "41_Spades_2", "27_Hearts_A", "08_Clubs_8", "16_Diamonds_3",
        "28_Hearts_2", "36_Hearts_10", "03_Clubs_3", "05_Clubs_5", "06_Clubs_6", "50_Spades_J", "48_Spades_9",
        "19_Diamonds_6", "18_Diamonds_5"};
    EXPECT_EQ(first, pinned);
    // Whatever order the pool was left in, the same seed gives the same stock.
    deck->ShuffleCards();
    ASSERT_TRUE(deck->ResetState(12345));
    EXPECT_EQ(StockNames(), first);
    ASSERT_TRUE(deck->ResetState(112345));
    EXPECT_NE(StockNames(), first);
    EXPECT_EQ(deck->GetRemainingCardsNumber(), 52);
    deck->RefreshCardsCountText();
    EXPECT_EQ(countText->text(), "52");
}

// The index array must name each of the 52 positions exactly once. Anything else gives an empty
// result, so a caller has to test the result before using it.
TEST_F(StockTest, SortByIndexArrayRefusesAnythingButAPermutation) {
    std::vector<GameObject*> list;
    for (auto& r : deck->cardsPool) list.push_back(r.get());
    std::vector<int> ok(52);
    // Builds the reversed order 51, 50, ... 0, so the template numbered 52 has to come first.
    for (int i = 0; i < 52; ++i) ok[static_cast<std::size_t>(i)] = 51 - i;
    auto sorted = Deck::SortCardsByIDArray(ok, list);
    ASSERT_TRUE(sorted);
    EXPECT_EQ((*sorted)[0]->name().substr(0, 2), "52");

    // Here 51 appears twice and 50 is missing, so the length is right but one card would be
    // doubled and another lost.
    std::vector<int> duplicate = ok;
    duplicate[1] = duplicate[0];
    std::vector<int> shortArray(ok.begin(), ok.end() - 1);
    std::vector<int> outOfRange = ok;
    // The valid indices end at 51, so 52 is the first one past the end.
    outOfRange[3] = 52;
    for (const auto& bad : {duplicate, shortArray, outOfRange})
        EXPECT_FALSE(Deck::SortCardsByIDArray(bad, list)) << "a broken order is an error, never name order";
}

TEST_F(StockTest, APoolThatLostACardIsRebuiltInTheRoundsSeededOrder) {
    ASSERT_TRUE(deck->ResetState(777));
    const std::vector<std::string> expected = StockNames();
    // Destroys one pooled card at once, so the pool is already incomplete when the next line
    // returns the cards. The expected order was read before this, while all 52 existed.
    Object::DestroyImmediate(deck->cardsPool[5].get());
    deck->BackCardsToInitialState();
    EXPECT_EQ(deck->cardsPool.size(), 52u);
    EXPECT_EQ(StockNames(), expected) << "the rebuilt pool keeps the round's order, not a fresh shuffle";
}

// The dealing list as card data: positions of the human (even), the opponent (odd), the up-card (20).
struct DealCase {
    // An absent hand and an empty prepared hand are different inputs, and both must leave the list
    // as it was. expectAt names just the positions worth checking; the rest is covered by the
    // check that no card is lost or doubled.
    const char* what;
    std::optional<std::vector<CardData>> human, opponent;
    std::optional<CardData> upCard;
    std::vector<std::pair<std::size_t, CardData>> expectAt;
};

TEST(DealPlanTest, PreparedCardsGoToTheirSeatsPositions) {
    // The list is unshuffled, suit by suit from Ace to King, so the starting places are known: the
    // Ace of clubs at 0 and the Two at 1.
    auto deckOf = [] {
        std::vector<CardData> d;
        for (int s = 0; s < 4; ++s)
            for (int v = 1; v <= 13; ++v) d.emplace_back(static_cast<CardColor>(s), static_cast<CardValue>(v));
        return d;
    };
    const CardData kh{CardColor::hearts, CardValue::King}, qs{CardColor::spades, CardValue::Queen};
    const CardData ac{CardColor::clubs, CardValue::Ace}, twoC{CardColor::clubs, CardValue::Two};
    // Cards are placed by swapping. A prepared Two of clubs for the human moves from 1 to 0, and
    // the Ace that was there goes to 1. For two human cards, positions 0 and 2 are filled and
    // position 1 is left alone.
    const std::vector<DealCase> cases = {
        {"no prepared hands keep the list", std::nullopt, std::nullopt, std::nullopt, {{0, ac}, {1, twoC}}},
        {"human cards at 0, 2, ...", std::vector<CardData>{kh, qs}, std::nullopt, std::nullopt, {{0, kh}, {2, qs}, {1, twoC}}},
        {"a card already in place stays", std::vector<CardData>{ac}, std::nullopt, std::nullopt, {{0, ac}, {1, twoC}}},
        {"opponent cards at 1, 3, ...", std::nullopt, std::vector<CardData>{kh}, std::nullopt, {{1, kh}, {0, ac}}},
        {"a card in the other seat's place is swapped out", std::vector<CardData>{twoC}, std::nullopt, std::nullopt,
         {{0, twoC}, {1, ac}}},
        {"the up-card at 20", std::nullopt, std::nullopt, kh, {{20, kh}}},
        {"an empty prepared hand changes nothing", std::vector<CardData>{}, std::vector<CardData>{}, std::nullopt,
         {{0, ac}, {1, twoC}}},
    };
    for (const DealCase& c : cases) {
        std::vector<CardData> list = deckOf();
        // The last argument turns a list element into card data. The elements are card data
        // already, so it returns them unchanged.
        DealPlan::Arrange(list, c.human, c.opponent, c.upCard, [](const CardData& d) { return d; });
        for (const auto& [pos, card] : c.expectAt) EXPECT_EQ(list[pos], card) << c.what << " at " << pos;
        std::vector<CardData> sorted = list, all = deckOf();
        auto less = [](const CardData& a, const CardData& b) { return a.GetHashCode() < b.GetHashCode(); };
        std::sort(sorted.begin(), sorted.end(), less);
        // Only the arranged list is sorted; the fresh deck is compared as built. The check
        // therefore relies on hash order being the same as suit and then rank order.
        EXPECT_EQ(sorted, all) << c.what << ": the list keeps every card once";
    }
}

TEST_F(StockTest, DealWithoutPreparedHandsGivesTheHumanTheEvenPositionsEvenWhenTheOpponentStarts) {
    steering.withManager = false;
    ASSERT_TRUE(deck->ResetState(4242));
    const std::vector<std::string> order = ExpectedOrder(4242);
    // The order of the hands says who starts, not who gets which positions: the human still gets
    // 0, 2, ... 18.
    deck->DealCards({botHand, humanHand});  // the opponent starts
    Engine::StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.5f) << "the deal runs at 1.5 times the game speed";
    Settle(8.0f);
    // The faster time scale must be put back once the deal ends, or the rest of the game would run
    // at 1.5 times its speed.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    std::set<std::string> expectHuman, expectBot;
    // Takes positions 0 to 19 in pairs: k = 0 gives 0 and 1, k = 9 gives 18 and 19. Position 20 is
    // the up-card and the stock begins at 21, which leaves 52 - 21 = 31 cards.
    for (int k = 0; k < 10; ++k) {
        expectHuman.insert(order[static_cast<std::size_t>(2 * k)]);
        expectBot.insert(order[static_cast<std::size_t>(2 * k + 1)]);
    }
    const auto humanCards = ObjectNames(humanHand->GetCardsFromZone());
    const auto botCards = ObjectNames(botHand->GetCardsFromZone());
    // Compared as sets, because the test is about who gets a card and not where it sits in the
    // hand.
    EXPECT_EQ(std::set<std::string>(humanCards.begin(), humanCards.end()), expectHuman);
    EXPECT_EQ(std::set<std::string>(botCards.begin(), botCards.end()), expectBot);
    ASSERT_NE(pile->GetTopCard(), nullptr);
    EXPECT_EQ(pile->GetTopCard()->gameObject()->name(), order[20]);
    EXPECT_EQ(StockNames(), std::vector<std::string>(order.begin() + 21, order.end()));
    for (Card* c : humanHand->GetCardsFromZone()) EXPECT_FALSE(c->isReversed()) << "the human's cards face up";
    EXPECT_FALSE(deck->lockTakeCard);
    EXPECT_EQ(countText->text(), "31");
}

TEST_F(StockTest, DealPlacesPreparedHandsAndTheConfiguredUpCard) {
    // The prepared hands are shorter than ten cards on purpose. The deal has to fill them up, and
    // both hands are checked for ten cards at the end.
    const std::vector<CardData> human = {{CardColor::hearts, CardValue::King}, {CardColor::hearts, CardValue::Queen},
                                         {CardColor::hearts, CardValue::Jack}};
    const std::vector<CardData> opponent = {{CardColor::spades, CardValue::Ace}, {CardColor::spades, CardValue::Two}};
    steering.humanHand = human;
    steering.opponentHand = opponent;
    steering.upCard = CardData{CardColor::diamonds, CardValue::Seven};
    DealRound(99);
    // Looks for suit and rank anywhere in the hand, since prepared cards need not keep their place
    // there.
    auto has = [](Hand* h, const CardData& d) {
        for (Card* c : h->GetCardsFromZone())
            if (c->ToCardData() == d) return true;
        return false;
    };
    for (const CardData& d : human) EXPECT_TRUE(has(humanHand, d)) << d.ToString();
    for (const CardData& d : opponent) EXPECT_TRUE(has(botHand, d)) << d.ToString();
    ASSERT_NE(pile->GetTopCard(), nullptr);
    EXPECT_EQ(pile->GetTopCard()->ToCardData(), (CardData{CardColor::diamonds, CardValue::Seven}));
    EXPECT_EQ(humanHand->GetCardsFromZone().size(), 10u);
    EXPECT_EQ(botHand->GetCardsFromZone().size(), 10u);
    EXPECT_EQ(deck->GetRemainingCardsNumber(), 31);
}

TEST_F(StockTest, DrawOrderIsForcedThenSteeredThenFirstChild) {
    DealRound(5);
    driver.phase = GamePhase::TakeCard;
    // First child: the plain draw.
    Card* first = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
    EXPECT_EQ(deck->TakeCard(humanHand), first);
    Settle();

    // Forced (undo): the human's draw yields it; an opponent draw in between leaves it in place.
    Card* forced = deck->GetDeckTopCard();
    deck->ForceNextPlayerDeckDraw(forced->cardID());
    Card* botDraw = deck->TakeCard(botHand);
    EXPECT_NE(botDraw, forced);
    // The force belongs to the human's next draw. If the opponent's draw used it up, an undone
    // draw would come back as a different card.
    EXPECT_EQ(deck->m_ForceNextPlayerDeckDrawCardID, forced->cardID());
    Settle();
    EXPECT_EQ(deck->TakeCard(humanHand), forced);
    EXPECT_EQ(deck->m_ForceNextPlayerDeckDrawCardID, -1);
    Settle();

    // A forced id that is no longer in the stock is consumed and the draw goes on.
    deck->ForceNextPlayerDeckDraw(forced->cardID());
    Card* next = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
    EXPECT_EQ(deck->TakeCard(humanHand), next);
    EXPECT_EQ(deck->m_ForceNextPlayerDeckDrawCardID, -1);
    Settle();

    // Steered: the steering layer's pick among the stock's cards, only while the round is steered.
    Card* wanted = deck->GetDeckTopCard();
    steering.recommended = wanted->ToCardData();
    Card* plain = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
    EXPECT_EQ(deck->TakeCard(botHand), plain) << "not steered: no interference";
    // With steering off, the picker must not even be asked, although a recommendation is waiting.
    EXPECT_TRUE(steering.askedWith.empty());
    Settle();
    steering.enabled = true;
    steering.type = InterferenceType::Interference;
    // Counted before the draw, to show that the picker was offered the whole stock and not a part
    // of it.
    const int before = deck->GetRemainingCardsNumber();
    EXPECT_EQ(deck->TakeCard(humanHand), wanted);
    ASSERT_EQ(steering.askedWith.size(), 1u);
    EXPECT_EQ(static_cast<int>(steering.askedWith[0].size()), before);
    Settle();

    // Close-call rounds ask the close-call picker; a pick missing from the stock draws normally.
    steering.enabled = false;
    steering.source = InterferenceSourceType::CloseCall;
    steering.recommendedCloseCall = wanted->ToCardData();  // already drawn
    Card* fallback = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
    EXPECT_EQ(deck->TakeCard(botHand), fallback);
    // The picker was asked this time too. Its card had already left the stock, so the draw fell
    // back to the first child instead of failing.
    EXPECT_EQ(steering.askedWith.size(), 2u);
    Settle();
    // The human's ten dealt cards plus four draws: plain, forced, after the stale force, and
    // steered. The opponent drew three times, so the stock is down from 31 to 24.
    EXPECT_EQ(humanHand->GetCardsFromZone().size(), 14u);
    EXPECT_EQ(countText->text(), std::to_string(deck->GetRemainingCardsNumber()));
}

TEST_F(StockTest, EmptyStockYieldsNoCardAndTakesTheDiscardPileBack) {
    DealRound(8);
    // Move every stock card but one onto the discard pile.
    while (deck->GetRemainingCardsNumber() > 1) {
        Card* c = CardsHolder::GetFirstAvailableCardFromDeck(deck->transform());
        // Reparents the cards directly instead of drawing them, which empties the stock without
        // hand moves, locks or steering.
        c->transform()->SetParent(pile->transform(), false);
    }
    // One up-card plus the 30 cards moved from the stock of 31 makes 31.
    const int pileCount = static_cast<int>(pile->GetCardsFromZone().size());
    Card* last = deck->TakeCard(botHand);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(pile->GetCardsFromZone().size(), static_cast<std::size_t>(pileCount)) << "taking the last card refills nothing";
    Settle();
    EXPECT_EQ(deck->GetRemainingCardsNumber(), 0);
    // An empty stock shows no text rather than a 0, and its frame is hidden.
    EXPECT_EQ(countText->text(), "");
    EXPECT_FALSE(frame->activeSelf());

    // A draw from the empty stock returns null and sets off the refill from the pile. The caller
    // gets no card from this call and has to draw again once the cards are back.
    EXPECT_EQ(deck->TakeCard(botHand), nullptr);
    Settle();
    EXPECT_EQ(deck->GetRemainingCardsNumber(), pileCount);
    EXPECT_TRUE(pile->GetCardsFromZone().empty());
    for (GameObject* go : deck->GetCardsFromDeck()) EXPECT_TRUE(go->GetComponent<Card>()->isReversed());
    EXPECT_EQ(countText->text(), std::to_string(pileCount));
    // The pile comes back in the order the round's seed gives it; a resumed round depends on it.
    const std::vector<std::string> refilled = {
        "43_Spades_4", "38_Hearts_Q", "42_Spades_3", "18_Diamonds_5", "33_Hearts_7", "48_Spades_9",
        "14_Diamonds_A", "22_Diamonds_9", "32_Hearts_6", "28_Hearts_2", "37_Hearts_J", "21_Diamonds_8",
        "49_Spades_10", "40_Spades_A", "30_Hearts_4", "41_Spades_2", "29_Hearts_3", "01_Clubs_A",
        "46_Spades_7", "08_Clubs_8", "07_Clubs_7", "27_Hearts_A", "25_Diamonds_Q", "05_Clubs_5", "12_Clubs_Q",
        "06_Clubs_6", "19_Diamonds_6", "15_Diamonds_2", "26_Diamonds_K", "24_Diamonds_J", "39_Hearts_K"};
    EXPECT_EQ(StockNames(), refilled);
}

// Checks both guards on a tap: the phase must allow a draw, and the stock must not be locked by an
// earlier one.
TEST_F(StockTest, TapOnTheStockDrawsOnlyWhenADrawIsAllowed) {
    DealRound(3);
    const int before = deck->GetRemainingCardsNumber();
    for (GamePhase p : {GamePhase::PassTakeDiscard, GamePhase::Discard}) {
        driver.phase = p;
        PointerEventData e;
        deck->OnPointerDown(e);
        // No draw may even be started in these phases, so the recorder has to stay empty and the
        // stock count unchanged.
        EXPECT_TRUE(drawer.draws.empty()) << static_cast<int>(p);
    }
    EXPECT_EQ(deck->GetRemainingCardsNumber(), before);

    driver.phase = GamePhase::TakeStockPile;
    PointerEventData e;
    deck->OnPointerDown(e);
    ASSERT_EQ(drawer.draws.size(), 1u);
    EXPECT_NE(drawer.draws[0], nullptr);
    EXPECT_TRUE(deck->lockTakeCard);
    // The discard pile is locked together with the stock, or a quick second tap there could take
    // another card in the same turn.
    EXPECT_TRUE(pile->lockTakeCard);
    // The recorder no longer reports a move, but the lock set by the first tap is still on, so the
    // second tap is refused.
    drawer.moving = false;
    deck->OnPointerDown(e);
    EXPECT_EQ(drawer.draws.size(), 1u) << "locked until the move finishes";
}

TEST_F(StockTest, PropButtonsStayHiddenInTheVeryFirstRound) {
    GameObject* tracker = Rect("Tracker", canvas, {0, 0}, {10, 10});
    GameObject* undo = Rect("Undo", canvas, {0, 0}, {10, 10});
    deck->m_ObjCardTracker = tracker;
    deck->m_ObjUnDo = undo;
    steering.rounds = 1;
    // Asks for the buttons to be shown, yet in round 1 both end up hidden. From the same call in
    // round 2 they appear.
    deck->SetBtnState(true);
    EXPECT_FALSE(tracker->activeSelf());
    EXPECT_FALSE(undo->activeSelf());
    steering.rounds = 2;
    deck->SetBtnState(true);
    EXPECT_TRUE(tracker->activeSelf());
    EXPECT_TRUE(undo->activeSelf());
}

TEST_F(StockTest, DiscardPileTopIsTheLastChildAndItsAreaResizesOnlyOnChange) {
    // An empty pile answers with null both for its top card and for a draw, so callers have to
    // check the result.
    EXPECT_EQ(pile->GetTopCard(), nullptr);
    EXPECT_EQ(pile->TakeCard(humanHand), nullptr);
    DealRound(11);
    Card* up = pile->GetTopCard();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(pile->GetCardsFromZone().size(), 1u);

    auto* rt = static_cast<RectTransform*>(pile->transform());
    // The size from the scene is kept until the area has been expanded once. Collapsing it after
    // that gives NormalSize, not this saved value.
    const Vector2 sceneSize = rt->sizeDelta();
    pile->SetDropAreaExpanded(false);
    EXPECT_EQ(rt->sizeDelta(), sceneSize) << "collapsing a collapsed area changes nothing";
    pile->SetDropAreaExpanded(true);
    EXPECT_EQ(rt->sizeDelta(), DiscardPile::ExpandedSize);
    pile->SetDropAreaExpanded(true);
    // A second expand must not enlarge the area again: the size is set to a fixed value and not
    // added to.
    EXPECT_EQ(rt->sizeDelta(), DiscardPile::ExpandedSize);
    pile->SetDropAreaExpanded(false);
    EXPECT_EQ(rt->sizeDelta(), DiscardPile::NormalSize);

    // A tap in the discard phase never takes; a tap in the take phase takes and locks both piles.
    driver.phase = GamePhase::Discard;
    PointerEventData e;
    pile->OnPointerDown(e);
    EXPECT_TRUE(drawer.draws.empty());
    driver.phase = GamePhase::TakeCard;
    pile->OnPointerDown(e);
    ASSERT_EQ(drawer.draws.size(), 1u);
    EXPECT_EQ(drawer.draws[0], up);
    EXPECT_TRUE(pile->lockTakeCard);
    EXPECT_TRUE(deck->lockTakeCard);
    Settle();
    // The up-card was the pile's only card, so nothing is left on top once it has been taken.
    EXPECT_EQ(pile->GetTopCard(), nullptr);
}

TEST_F(StockTest, ClearDiscardPileReturnsEveryCardFaceDown) {
    DealRound(21);
    ASSERT_EQ(pile->GetCardsFromZone().size(), 1u);
    pile->ClearDiscardPile();
    EXPECT_TRUE(pile->GetCardsFromZone().empty());
    // The 31 stock cards left by the deal plus the one up-card.
    EXPECT_EQ(deck->GetRemainingCardsNumber(), 32);
    EXPECT_TRUE(deck->GetDeckTopCard()->isReversed());
}

}  // namespace
}  // namespace gin::tabletest

namespace gin::tabletest {
namespace {

// A saved round needs its seed and the places of the cards that left the stock, not the stock's
// order. Shuffling again with the seed and removing those cards leaves the others in the same
// order as before.
TEST_F(StockTest, AResumedRoundRebuildsExactlyTheStockItHad) {
    DealRound(515);
    for (int i = 0; i < 3; ++i) {
        // The draws go to the human, the opponent and the human. Together with the 21 dealt cards
        // that puts 24 cards outside and leaves 28 in the stock.
        deck->TakeCard(i % 2 ? botHand : humanHand);
        Settle();
    }
    const std::vector<std::string> before = StockNames();
    std::vector<int> outside;  // ids of the cards in the hands and on the pile
    // The element type is written out because hands and pile are different pointer types, and a
    // bare list of them would not compile. The ids are collected before the reset, which takes the
    // cards out of these zones.
    for (DropZone* zone : std::vector<DropZone*>{humanHand, botHand, pile})
        for (Card* c : zone->GetCardsFromZone()) outside.push_back(c->cardID());

    // The resume: the seeded stock of all 52, then the saved cards pulled out by id.
    ASSERT_TRUE(deck->ResetState(515));
    GameObject* elsewhere = Rect("Elsewhere", canvas, {0, 0}, {10, 10});
    for (int id : outside) {
        Card* c = deck->FindCardByIDInDeck(id);
        // A card that is not found stops the test here, before the null pointer would be used.
        ASSERT_NE(c, nullptr) << id;
        // The cards leave the stock in the order they were collected, not in stock order. Removing
        // one does not reorder the rest, so the order of removal makes no difference.
        c->transform()->SetParent(elsewhere->transform(), false);
    }
    EXPECT_EQ(StockNames(), before);
}

}  // namespace
}  // namespace gin::tabletest
