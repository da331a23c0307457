#pragma once
// Rule, layout and animation constants of the card table. Times are in seconds, lengths in canvas
// units. Everything is a compile-time constant, so no initialisation order can bite.
#include <array>
#include <string_view>

#include "engine/math/Vector.h"

namespace gin {

struct Constants {
    static constexpr int CARDS_IN_START_HAND = 10;   // cards dealt to each player
    static constexpr int MAX_CARDS_ON_HAND = 11;     // cards held after a draw
    static constexpr int SEQUENCE_VERTICAL_OFFSET = 35;
    static constexpr int DEADWOOD_MIN_POINTS = 10;
    static constexpr int MAX_POINTS_PER_CARD = 10;
    static constexpr int MIN_POINTS_PER_CARD = 1;
    static constexpr int POINTS_REQUIRED_TO_KNOCK = 10;  // deadwood after the discard may not exceed it
    static constexpr int MAX_CARDS_NUMBER = 11;
    static constexpr int MIN_NUMBER_OF_CARDS_IN_SEQUENCE = 3;
    static constexpr int GIN_SCORE = 25;
    static constexpr int BIG_GIN_SCORE = 50;
    static constexpr int UNDERCUT_SCORE = 25;
    static constexpr int SEED_INCREASE_STEP = 100000;  // added to the deal seed at each new round
    static constexpr int MAX_AVATAR_ID = 3;
    static constexpr int BOT_MEDIUM_MAX_SCORE = 3;
    static constexpr int EXP_MULTIPLIER = 6;

    static constexpr float DOUDI_TIME = 1.0f;  // fallback time
    static constexpr float MOVE_ANIM_TIME = 0.33f;
    static constexpr float SOUND_LOCK_TIME = 0.075f;
    static constexpr float CARD_GROW_ANIM_SPEED = 0.33f;
    static constexpr float DEAL_ANIM_TIME = 0.24f;  // one dealt card's flight
    static constexpr float TAKE_CARD_ANIM_TIME = 0.33f;
    static constexpr float TIME_BETWEEN_DEAL_CARD = 0.12f;
    static constexpr float PLANE_DISTACE_OF_CANVAS = 100.0f;
    static constexpr float QUICK_ANIM_TIME = 0.25f;
    static constexpr float DRAG_STRENGTH = 0.33f;
    static constexpr float DISCARDPILE_CARD_MAX_ANGLE = 15.0f;  // degrees
    static constexpr float DRAG_MAX_ANGLE = 18.0f;              // degrees
    static constexpr float BOT_ACTION_MIN_DELAY = 1.0f;
    static constexpr float BOT_ACTION_MAX_DELAY = 1.5f;
    static constexpr float LOCK_HAND_TIME = 0.5f;
    static constexpr float TIME_PER_TURN = 3.0f;
    static constexpr float AUTOTURN_DELAY = 0.33f;
    static constexpr float SEQUENCED_CARDS_SCALE_FACTOR = 0.95f;
    static constexpr float SEQUENCED_POSITION_FACTOR = 0.7f;  // spacing of melded cards in the fan
    static constexpr float TOP_BAR_HEIGHT = 180.0f;
    static constexpr float TAP_ZOOM_CARD_SIZE = 1.15f;
    static constexpr float SELECTED_MOVE_CARD_HEIGHT = 50.0f;
    static constexpr float DRAG_CARD_Z_DISTANCE = -150.0f;
    static constexpr float DRAG_CARD_Z_ANIM_TIME = 0.5f;
    static constexpr float TIME_BETWEEN_MEDALS_ANIM = 0.5f;
    static constexpr float GAME_BOOST_SPEED = 1.5f;
    static constexpr bool ENABLE_PLAYER_TIMER = false;

    // Lengths of the reusable waits of the round-end routines.
    static constexpr float delayBetweenRoundEndCardAnims = 0.1f;
    static constexpr float delayBetweenDeadwoodCardAnim = 0.5f;  // between the deadwood score labels
    static constexpr float delayAfterLayoutCardAnim = 1.5f;

    static constexpr engine::Vector2 vectorZero{0, 0};
    static constexpr engine::Vector2 vectorHalf{0.5f, 0.5f};
    static constexpr engine::Vector3 vectorRight{1, 0, 0};
    static constexpr engine::Vector3 vectorForward{0, 0, 1};
    static constexpr engine::Vector3 vectorOne{1, 1, 1};
    static constexpr engine::Vector3 vectorZoom{1.1f, 1.1f, 0};
    static constexpr engine::Vector3 rotationZ180{0, 0, 180};  // Euler angles
    static constexpr engine::Vector3 rotationZ0{0, 0, 0};
    static constexpr engine::Vector2 cardSize{190, 271.25f};  // a card and a hand placeholder
    static constexpr engine::Vector3 HAND_CARDS_OFFSET{50, 100, 0};  // added to every card of the human's fan
    static constexpr engine::Vector3 HAND_CARDS_OFFSET_AI{40, 0, 0};
    static constexpr engine::Color disabledCardColor{1, 1, 1, 1};
    static constexpr engine::Quaternion quaternionIdentity = engine::Quaternion::identity();

    // Meld overlay colours: the first meld of a hand gets index 0, the second 1, every later one 2.
    static constexpr std::array<engine::Color, 3> sequenceColors{{
        {0.9882353f, 0.80784315f, 0.7882353f, 1},  // #FCCEC9
        {1, 0.95686275f, 0.64705884f, 1},          // #FFF4A5
        {0.7254902f, 0.8392157f, 1, 1},            // #B9D6FF
    }};
    static constexpr engine::Color invisibleColor{0, 0, 0, 0};

    // The colour of the meld at position `index` of a hand's meld list.
    static constexpr const engine::Color& SequenceColorAt(int index) {
        return sequenceColors[static_cast<std::size_t>(index < 0 ? 0 : (index > 2 ? 2 : index))];
    }

    // Nicknames for computer opponents.
    static constexpr std::array<std::string_view, 61> namesArray{{
        "NightOwl42",    "RiverFox",     "Blaze77",       "MoonWalker9",  "QuietStorm",  "PixelKnight",
        "Zed404",        "LuckyClover",  "IronMaple",     "SkyDiver21",   "CobaltCat",   "Nova88",
        "DustyRoad",     "FrostByte",    "Tango5",        "EmberWolf",    "GreenMango",  "SilverFern",
        "Orbit3",        "WildHoney",    "JadeTiger",     "Captain99",    "BlueHeron",   "RustyNail7",
        "Comet2k",       "SunnyPeak",    "ShadowLynx",    "Maverick12",   "OliveTree",   "Drift66",
        "CrimsonOak",    "Pebble",       "StormChaser8",  "VelvetOwl",    "Nimbus",      "Rocket31",
        "AmberSky",      "Falcon4",      "MintLeaf",      "Quasar19",     "HarborLight", "Tundra",
        "BrightStar5",   "CopperKey",    "Willow23",      "Zephyr",       "MarbleJoy",   "Atlas70",
        "CoralReef",     "Echo11",       "GoldenDusk",    "Rover",        "Saffron3",    "Glacier",
        "LemonDrop",     "Vortex6",      "ruby.rain",     "Kestrel",      "Onyx15",      "TwilightBay",
        "Sparrow2",
    }};
};

}  // namespace gin
