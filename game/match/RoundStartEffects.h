#pragma once
// What the start of a dealt round sets off around the table: the start analytics, the one-time
// prop gifts, the first guide step, the review prompt or the double-exp activity check, and the
// table panel's activity widgets. The match driver runs it when the deal has finished, so the
// table components stay free of these effects.
namespace gin {

// `canShowGuide`: the very first round of all.
void RunRoundStartEffects(bool canShowGuide);

}  // namespace gin
