#pragma once
// What the result panels read of their neighbours beyond the match driver: the ranking ladder
// (the tier before the match, the tier scores, giving points back) and the seat widgets of the
// table (a seat's avatar, its open speech bubble, showing a bubble). The ranking and the HUD lie
// above or beside this library; they register their implementations here. Unregistered, the
// ranking keeps no snapshot and gives points straight to the saved rank data, and the seats have
// no avatar and no bubble.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine

namespace gin {

class Player;

class IResultRanking {
public:
    virtual ~IResultRanking() = default;
    static IResultRanking& Current();
    static void SetCurrent(IResultRanking* ranking) { s_Current = ranking; }

    // The player's tier before the last match-end ranking update; none when no snapshot is kept.
    virtual std::optional<int> SnapshotTier() const { return std::nullopt; }
    // The player's current tier (the saved rank data's, 0 without it).
    virtual int PlayerTier() const;
    virtual int TierWinScore(int /*tier*/) const { return 0; }
    virtual int TierLoseScore(int /*tier*/) const { return 0; }
    // Adds exactly `points` to the player's ranking score (no activity doubles it).
    virtual void RestorePlayerScore(int points);
    // The ranking panel (a top panel); `onClosed` when it closes. Unregistered: at once.
    virtual void ShowRankingPanel(std::function<void()> onClosed) {
        if (onClosed) onClosed();
    }

private:
    static inline IResultRanking* s_Current = nullptr;
};

class ISeatViews {
public:
    virtual ~ISeatViews() = default;
    static ISeatViews& Current();
    static void SetCurrent(ISeatViews* seats) { s_Current = seats; }

    virtual std::shared_ptr<engine::Sprite> Avatar(const Player* /*player*/) const { return nullptr; }
    // The speech bubble the seat shows now, or null.
    virtual engine::GameObject* OpenBubble(bool /*human*/) const { return nullptr; }
    virtual void ShowBubble(bool /*human*/, const std::string& /*textKey*/, const std::string& /*argument*/,
                            float /*seconds*/) {}

private:
    static inline ISeatViews* s_Current = nullptr;
};

}  // namespace gin
