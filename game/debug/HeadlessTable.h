#pragma once
// A card table built in code on a headless scene: camera, overlay canvas, the card-holder layer,
// the stock with the 52 packaged card templates, the discard pile and both hands, bound to the
// match driver. The simulation harness and the match tests play real matches on it.
#include "engine/core/GameObject.h"

namespace gin {

class Deck;
class DiscardPile;
class Hand;

struct HeadlessTable {
    engine::GameObject* canvas = nullptr;
    Deck* deck = nullptr;
    DiscardPile* pile = nullptr;
    Hand* humanHand = nullptr;
    Hand* botHand = nullptr;

    // Resets the engine, registers the component types, builds the table and binds it to the
    // match driver (`GinGameManager::InitGameData`). False when the card templates are missing.
    bool Build();
    // The same table added to the running scene (the engine and its component types as they
    // are), for a game that has no table of its own to open.
    bool BuildInScene();
    // Steps the engine until `seconds` of game time have passed, jumping by `step` at most.
    static void Advance(float seconds, float step);
};

}  // namespace gin
