#pragma once
// The per-round reset of table objects (cards, hands, deadwood counters): each registers itself
// once with the match driver, which resets all of them at the start of every round.
namespace gin {

class IResettable {
public:
    virtual ~IResettable() = default;
    // Back to the state of a fresh round.
    virtual void ResetState() = 0;
    // Hands itself to the match driver's list of resettables (nothing without a match driver).
    virtual void RegisterResetable() = 0;
};

}  // namespace gin
