#pragma once
// Moved below the card layer; this name stays for existing includes.
#include "game/rules/Randomizer.h"
