#include "tools/sim/TableSimulation.h"

#include <chrono>

#include "engine/core/Coroutine.h"
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/device/AudioMgr.h"
#include "game/cards/Card.h"
#include "game/cards/Deck.h"
#include "game/cards/DiscardPile.h"
#include "game/cards/Hand.h"
#include "game/data/GameData.h"
#include "game/debug/HeadlessTable.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"

namespace gin::sim {

namespace {

// The longest step and the step taken when something waits for the next frame.
constexpr float kStep = 1.0f;
constexpr float kMinStep = 1.0f / 240.0f;

bool InPhase(GamePhase p) { return p >= GamePhase::PassTakeDiscard && p <= GamePhase::Discard; }

std::vector<int> IdsUnder(engine::Transform* t) {
    std::vector<int> out;
    for (engine::Transform* child : t->children())
        if (Card* c = child->gameObject()->GetComponent<Card>()) out.push_back(c->cardID());
    return out;
}

template <int N>
std::vector<int> Ids(const CardList<N>& list) {
    return std::vector<int>(list.begin(), list.end());
}

// The table shows the value card for card: the same cards in each hand, the pile in order, the
// stock in draw order. Asked only while no card is moving.
std::string CompareTable(const HeadlessTable& t, const Round& r) {
    for (int seat : {kHumanSeat, kComputerSeat}) {
        Hand* hand = seat == kHumanSeat ? t.humanHand : t.botHand;
        std::vector<int> shown = IdsUnder(hand->transform());
        std::vector<int> value = Ids(r.hands[static_cast<std::size_t>(seat)]);
        if (std::multiset<int>(shown.begin(), shown.end()) != std::multiset<int>(value.begin(), value.end()))
            return std::string(seat == kHumanSeat ? "human" : "computer") + " hand on the table differs from the value";
    }
    if (IdsUnder(t.pile->transform()) != Ids(r.pile)) return "discard pile on the table differs from the value";
    if (IdsUnder(t.deck->transform()) != Ids(r.stock)) return "stock on the table differs from the value";
    return {};
}

void Act(GinGameManager& gm, const HeadlessTable& t, Player* human, const RoundAction& a) {
    switch (a.kind) {
        case RoundActionKind::Pass: gm.OnPass(); break;
        case RoundActionKind::TakeUpCard:
        case RoundActionKind::DrawPile: human->TakeDiscardPile(); break;
        case RoundActionKind::DrawStock: human->TakeStockPile(); break;
        case RoundActionKind::Discard: gm.TryDiscardCard(t.humanHand->GetCardFromHand(a.card)); break;
        case RoundActionKind::Knock: gm.OnKnock(gm.GetRound()->check.knockScore); break;
        case RoundActionKind::Gin: gm.OnGin(); break;
        case RoundActionKind::BigGin: gm.OnBigGin(); break;
    }
}

}  // namespace

SimStats RunTableMatches(const PolicyFactory& humanFactory, const PolicyFactory& /*computer*/, const SimOptions& o) {
    SimStats stats;
    HeadlessTable table;
    if (!table.Build()) {
        stats.failure = "the card templates were not found (set GIN_ASSETS_DIR)";
        return stats;
    }
    GameData data;
    data.InitWithEmptyData();
    GameData::SetCurrent(&data);
    GinGameManager& gm = GinGameManager::S();
    // Jumps longer than a frame's usual cap reach the computer's 1 s delay in one step.
    const float savedMaxDelta = engine::Time::maximumDeltaTime();
    engine::Time::set_maximumDeltaTime(kStep);
    // Nobody looks at the screen: the frame skips building the draw list.
    engine::UiSystem::SetDrawListEachFrame(false);
    // Nobody hears the table: a few voices at a time are enough.
    if (vantor::AudioMgr* audio = vantor::AudioMgr::S()) audio->set_maxPlaySoundCount(4);
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < o.matches && stats.failure.empty(); ++k) {
        if (o.maxRounds > 0 && stats.rounds >= o.maxRounds) break;
        const uint32_t matchSeed = o.seed + static_cast<uint32_t>(k) * 7919u;
        std::unique_ptr<ISeatPolicy> policy = humanFactory(matchSeed);
        // The engine's clocks are floats: over thousands of rounds a short step would stop moving
        // them. Between matches nothing waits on them, so they start again from zero.
        if (engine::CoroutineScheduler::Get().count() == 0) engine::Time::Reset();
        GinRummyGameData identities;
        identities.gameRandomSeed = static_cast<int>(matchSeed);
        identities.playerStarts = true;
        if (data.ginRummySavedGame) data.ginRummySavedGame->playerStarts = true;
        gm.StartNewGame(GameType::Round, Bid(k, 0, o.pointsToWin), identities, false);
        int lastSeed = 0;
        bool counted = false;
        int moves = 0;
        Round before;
        bool haveBefore = false;
        bool tableChecked = false;
        // A move every few seconds of game time; ten minutes without one means the flow stalled.
        double idle = 0;
        long steps = 0;
        for (;;) {
            if (!stats.failure.empty() || idle > 600.0 || ++steps > 200000) break;
            const Round* r = gm.GetRound();
            bool changed = false;
            const bool matchDone = gm.IsGameEnded() && r && r->IsOver() && counted && !gm.IsSettling();
            if (matchDone) break;
            if (r && r->seed != lastSeed) {
                lastSeed = r->seed;
                counted = false;
                haveBefore = false;
                if (o.onRoundStart) o.onRoundStart(*r);
            }
            if (r && o.checkInvariants) {
                if (!haveBefore || before.stock.size() != r->stock.size() || before.pile.size() != r->pile.size() ||
                    before.phase != r->phase || before.current != r->current ||
                    before.hands[0].size() != r->hands[0].size()) {
                    if (haveBefore && !(before.phase == r->phase && before.current == r->current &&
                                        before.stock.size() == r->stock.size() && before.pile.size() == r->pile.size())) {
                        ++moves;
                        ++stats.moves;
                    }
                    if (std::string why = r->CheckInvariants(); !why.empty()) {
                        stats.failure = "table mode, match seed " + std::to_string(matchSeed) + ", round seed " +
                                        std::to_string(r->seed) + ", move " + std::to_string(moves) + ": " + why;
                        break;
                    }
                    before = *r;
                    haveBefore = true;
                    tableChecked = false;
                    changed = true;
                }
                // Once per move, when its cards have landed and the table shows the move's phase.
                if (!tableChecked && InPhase(r->phase) && gm.gamePhase() == r->phase && !gm.CardsInMotion()) {
                    tableChecked = true;
                    if (std::string why = CompareTable(table, *r); !why.empty()) {
                        stats.failure = "table mode, match seed " + std::to_string(matchSeed) + ", round seed " +
                                        std::to_string(r->seed) + ", move " + std::to_string(moves) + ": " + why;
                        break;
                    }
                }
            }
            if (r && r->IsOver() && !counted) {
                counted = true;
                stats.CountRound(r->result);
                if (o.onRoundEnd) o.onRoundEnd(*r);
                if (o.maxRounds > 0 && stats.rounds >= o.maxRounds) break;
            }
            // The human acts when the table offers its turn and nothing is moving.
            Player* human = gm.GetThisPlayer();
            if (r && human && !r->IsOver() && r->current == kHumanSeat && gm.IsThisGamePlayer() &&
                gm.gamePhase() == r->phase && InPhase(r->phase) && !gm.CardsInMotion()) {
                const RoundAction a = policy->Choose(*r, kHumanSeat);
                if (!r->IsLegal(a)) {
                    stats.failure = "table mode, match seed " + std::to_string(matchSeed) + ": the policy chose the illegal " +
                                    ToString(a);
                    break;
                }
                Act(gm, table, human, a);
            }
            // Straight to the next due timer or tween (never past the shortest step of the flow, and
            // one short frame when something waits for the next frame).
            const double due = engine::Tweens::NextDueIn();
            const float dt = due <= 0 ? kMinStep : static_cast<float>(std::min<double>(due + 1e-4, kStep));
            engine::Engine::Step(dt);
            idle = changed ? 0.0 : idle + dt;

        }
        if (stats.failure.empty() && !(gm.IsGameEnded() && counted) && !(o.maxRounds > 0 && stats.rounds >= o.maxRounds))
            stats.failure = "table mode, match seed " + std::to_string(matchSeed) + ": the match stalled in phase " +
                            std::to_string(static_cast<int>(gm.gamePhase())) + " (round value phase " +
                            std::to_string(gm.GetRound() ? static_cast<int>(gm.GetRound()->phase) : -1) + ", seat " +
                            std::to_string(gm.GetRound() ? gm.GetRound()->current : -1) + ", dealing " +
                            std::to_string(table.deck->isDealing()) + ", settling " + std::to_string(gm.IsSettling()) +
                            ", moving " + std::to_string(gm.CardsInMotion()) + ")";
        if (stats.failure.empty()) ++stats.matches;
    }
    stats.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    engine::Time::set_maximumDeltaTime(savedMaxDelta);
    engine::UiSystem::SetDrawListEachFrame(true);
    GameData::SetCurrent(nullptr);
    return stats;
}

}  // namespace gin::sim
