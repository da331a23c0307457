#pragma once
// The tween library's small settings, shared by the handles (Tween.h) and the records behind
// them (TweenCore.h).
namespace engine {

enum class LoopType { Restart, Yoyo };

// What the library writes to the platform log: Error (the default) reports calls that could
// not be carried out (a sequence edited after its start, a shortcut without an object) and
// callbacks that threw; Warning adds settings that were ignored (the clock of a started tween,
// the loops of a tween inside a sequence); Verbose adds tweens dropped because their target
// was destroyed.
enum class TweenLogLevel { Off, Error, Warning, Verbose };

}  // namespace engine
