#pragma once
// A round of Gin Rummy on plain values, driven through the steering layer in the order the match
// driver calls it: ResetTurn and StartNewRoundByGFC, the deal from the prepared hands and the
// configured up-card, both dealt hands recorded together, steered stock draws, both hands
// recorded after every move, IncrementTurn
// when play returns to the starter, and the round-end bookkeeping. Both seats play greedily: take
// the up-card or the discard when it lowers their deadwood, throw the card that leaves the least,
// and declare as soon as the rules allow (a seat given a target win type waits for it).
#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "engine/base/Random.h"
#include "game/cards/Constants.h"
#include "game/cards/DeadwoodRules.h"
#include "game/cards/Deck.h"
#include "game/cards/LeastDeadwood.h"
#include "game/match/Randomizer.h"
#include "game/steering/GameFlowController.h"

namespace steeringtest {

using gin::CardData;
using gin::WinType;

struct RoundOutcome {
    int winner = 0;                // 0 tie, 1 player, 2 computer
    WinType winType = WinType::Tie;
    int turn = 0;                  // the steering's turn count when the round ended
    int playerPoints = 0, aiPoints = 0;  // round score of each seat
    std::vector<CardData> playerHand, aiHand;  // the opening hands dealt
};

struct SeatPolicy {
    // Declare only with this win type or a better one (-1: any allowed declare).
    int waitForWinType = -1;
    // Never declare (a seat that is to lose a lesson).
    bool neverDeclare = false;
    // Take the up-card or the discard when it helps (otherwise always draw from the stock).
    bool takeDiscards = true;
};

class PlainRoundLoop {
public:
    static std::vector<gin::PlainCard> Plain(const std::vector<CardData>& cards) {
        std::vector<gin::PlainCard> out;
        for (std::size_t i = 0; i < cards.size(); ++i)
            out.push_back({static_cast<int>(i), static_cast<int>(cards[i].color) * 13 + static_cast<int>(cards[i].value),
                           cards[i].color, cards[i].value});
        return out;
    }
    static int Least(const std::vector<CardData>& cards) {
        const auto plain = Plain(cards);
        return gin::LeastDeadwood(plain).OfAll();
    }
    // The least deadwood left after the best discard of an 11-card hand.
    static int LeastAfterDiscard(const std::vector<CardData>& cards) {
        const auto plain = Plain(cards);
        gin::LeastDeadwood least(plain);
        int best = 1000;
        for (int i = 0; i < static_cast<int>(cards.size()); ++i) best = std::min(best, least.Without(i));
        return best;
    }

    // Plays one round from the steering layer's round start to its bookkeeping.
    RoundOutcome Play(gin::GameFlowController& flow, int seed, SeatPolicy player = {}, SeatPolicy ai = {}) {
        gin::GameInterferenceManager::S().SetAvailableCardsProvider([this] { return stock; });
        stock.clear();
        flow.ResetTurn();
        flow.StartNewRoundByGFC();
        const int round = flow.totalRoundsCount;

        std::vector<CardData> deal;
        const std::optional<std::vector<int>> order = gin::Randomizer::GetRandomDeckFromSeed(seed, 52);
        for (int i : *order) deal.emplace_back(static_cast<gin::CardColor>(i / 13), static_cast<gin::CardValue>(i % 13 + 1));
        std::mt19937 rng(static_cast<uint32_t>(seed));
        auto shuffled = [&rng](std::optional<std::vector<CardData>> cards) {
            if (cards) std::shuffle(cards->begin(), cards->end(), rng);
            return cards;
        };
        const auto humanCards = shuffled(flow.GetPlayerInitialHand(true, round).handCards);
        const auto aiCards = shuffled(flow.GetPlayerInitialHand(false, round).handCards);
        gin::DealPlan::Arrange(deal, humanCards, aiCards, flow.GetFirstDiscardCard(), [](const CardData& c) { return c; });

        const SeatPolicy policies[2] = {player, ai};
        std::vector<CardData> hands[2];
        for (int k = 0; k < 10; ++k) {
            hands[0].push_back(deal[static_cast<std::size_t>(2 * k)]);
            hands[1].push_back(deal[static_cast<std::size_t>(2 * k + 1)]);
        }
        std::vector<CardData> discard = {deal[20]};
        stock.assign(deal.begin() + 21, deal.end());
        RoundOutcome out;
        out.playerHand = hands[0];
        out.aiHand = hands[1];
        flow.UpdateHands(hands[0], hands[1]);

        for (int move = 0;; ++move) {
            const int seat = move % 2;  // the player starts every round
            std::vector<CardData>& hand = hands[seat];
            if (stock.size() <= 2) break;  // the stock has run down: a tie
            // Take the discard when it lowers the deadwood after the best discard; else the stock.
            bool tookDiscard = false;
            if (policies[seat].takeDiscards && !discard.empty()) {
                std::vector<CardData> with = hand;
                with.push_back(discard.back());
                if (LeastAfterDiscard(with) < Least(hand)) {
                    hand = with;
                    discard.pop_back();
                    tookDiscard = true;
                }
            }
            if (!tookDiscard) hand.push_back(DrawFromStock(flow, seat == 0));

            const auto plain = Plain(hand);
            const gin::KnockAnalysis knock = gin::AnalyseKnock(plain, tookDiscard ? static_cast<int>(hand.size()) - 1 : -1);
            const SeatPolicy& policy = policies[seat];
            const bool wanted = knock.canWin && !policy.neverDeclare &&
                                static_cast<int>(knock.winType) >= policy.waitForWinType;
            if (wanted) return Settle(flow, out, seat, knock, hands[1 - seat]);

            const CardData thrown = hand[static_cast<std::size_t>(knock.bestDiscard)];
            hand.erase(hand.begin() + knock.bestDiscard);
            discard.push_back(thrown);
            flow.UpdatePlayerHand(hands[0]);
            flow.UpdateAIHand(hands[1]);
            if (seat == 1) flow.IncrementTurn();
        }
        out.winner = 0;
        out.winType = WinType::Tie;
        out.turn = flow.GetCurrentTurn();
        flow.OnRoundEnd(0);
        return out;
    }

    std::vector<CardData> stock;
    // Off: every stock draw yields the top card, as in a round nobody steers.
    bool steerDraws = true;
    int playerScore = 0, aiScore = 0;
    int pointsToWin = 100;

private:
    CardData DrawFromStock(gin::GameFlowController& flow, bool isPlayer) {
        gin::GameInterferenceManager* executor = flow.GetInterferenceManager();
        std::optional<CardData> pick;
        if (executor && steerDraws) {
            const gin::InterferenceSourceType source = executor->currentInterferenceSource;
            const bool closeCall =
                source == gin::InterferenceSourceType::NarrowWin || source == gin::InterferenceSourceType::CloseCall;
            if (closeCall) pick = flow.GetRecommendedCardForCloseCall(stock, isPlayer);
            else if (flow.IsInterferenceEnabled()) pick = flow.GetRecommendedCard(stock, isPlayer);
        }
        auto it = pick ? std::find(stock.begin(), stock.end(), *pick) : stock.end();
        if (it == stock.end()) it = stock.begin();
        const CardData card = *it;
        stock.erase(it);
        return card;
    }

    RoundOutcome& Settle(gin::GameFlowController& flow, RoundOutcome& out, int seat, const gin::KnockAnalysis& knock,
                         const std::vector<CardData>& other) {
        const int defender = Least(other);
        int points;
        int winnerSeat = seat;
        WinType type = knock.winType;
        if (type == WinType::BigGin) points = 31 + defender;
        else if (type == WinType::Gin) points = 25 + defender;
        else if (defender <= knock.knockScore) {
            winnerSeat = 1 - seat;
            type = WinType::Undercut;
            points = 25 + knock.knockScore - defender;
        } else {
            points = defender - knock.knockScore;
        }
        (winnerSeat == 0 ? playerScore : aiScore) += points;
        (winnerSeat == 0 ? out.playerPoints : out.aiPoints) = points;
        out.winner = winnerSeat + 1;
        out.winType = type;
        out.turn = flow.GetCurrentTurn();
        flow.UpdateCurrentGameScoreDiff(playerScore, aiScore);
        flow.OnRoundEnd(out.winner);
        if (playerScore >= pointsToWin || aiScore >= pointsToWin) {
            flow.OnGameComplete(playerScore >= pointsToWin);
            playerScore = aiScore = 0;
        }
        return out;
    }
};

}  // namespace steeringtest
