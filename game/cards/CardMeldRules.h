#pragma once
// The card table's meld search and knock analysis, answering the round value's meld questions
// (`IMeldRules`): the same rules the hands on the table run, over card ids.
#include "game/rules/MeldRules.h"

namespace gin {

class CardMeldRules final : public IMeldRules {
public:
    // One shared instance: the rules keep no state between calls.
    static const CardMeldRules& Instance();

    DeclareCheck CheckDeclare(std::span<const CardId> hand, CardId takenFromPile) const override;
    HandMelds Arrange(std::span<const CardId> hand) const override;
    bool FitsMeld(const Meld& meld, CardId card) const override;
};

}  // namespace gin
