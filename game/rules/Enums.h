#pragma once
// The game-wide enumerations of the card table. Their numbers are part of saved matches, tables and
// analytics, so every value is pinned.
#include <cstdint>

namespace gin {

// Suits, in the order the deck and the sorting use.
enum class CardColor : int32_t { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };

// Ranks. The Ace is always the lowest; there is no wrap-around past the King.
enum class CardValue : int32_t {
    Ace = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6, Seven = 7,
    Eight = 8, Nine = 9, Ten = 10, Jack = 11, Queen = 12, King = 13,
};

// The two kinds of meld.
enum class TypeOfSequence : int32_t { Set = 0, Run = 1 };

// How the loose (unmelded) cards of a hand are ordered.
enum class SortingMethod : int32_t { None = 0, Values = 1, Colors = 2 };

// Which side of the fan the melds are laid on.
enum class SequenceHorizontalPosition : int32_t { Left = 0, Right = 1 };

enum class SequnceVerticalPosition : int32_t { Up = 0, Down = 1 };

enum class PlayerType : int32_t { Player = 0, Bot = 1 };

enum class CurrencyType : int32_t { Gold = 0 };

enum class GamePhase : int32_t {
    CardsDealing = 0, PassTakeDiscard = 1, TakeStockPile = 2, TakeCard = 3, Discard = 4, RoundEnded = 5, GameEnded = 6,
};

enum class GameAction : int32_t {
    None = 0, Pass = 1, TakeDiscard = 2, TakeStockPile = 3, Discard = 4, FinishRound = 5,
    ReportRoundWinner = 6, FinishGame = 7, ShowEmoticon = 8, ZoomCard = 9, RedrawConfirm = 10,
};

enum class WinType : int32_t { Unknown = -1, Knock = 0, Gin = 1, BigGin = 2, Undercut = 3, Tie = 4 };

enum class GameType : int32_t { Round = 0, Quick = 1 };

enum class MultipassEventType : int32_t { Win2 = 0, Win3 = 1, WinGold = 2 };

enum class WinPlayerType : int32_t { None = 0, Player = 1, AI = 2 };

enum class PlayerMatcheStatus : int32_t { failed = 0, success = 1, Unknown = 3 };

}  // namespace gin
