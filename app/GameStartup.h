#pragma once
// The game's start-up: the component types of the first scene and the shell's connections to the
// layers above it. The first scene's loader then runs the whole chain to the table.
namespace gin {

// `quickStart` (the start-up benchmark): no logo display time, no delay before the table, frames
// unpaced, and the run ends once the first round is dealt.
void PrepareGameStartup(bool quickStart);
// Whether the run reached a table with a dealt round.
bool GameStartupReachedDealtTable();

}  // namespace gin
