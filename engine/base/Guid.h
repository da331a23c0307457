#pragma once
// Random (version 4) GUIDs, e.g. "0f8fad5b-d9cb-469f-a165-70867728950e". Drawn from the system's
// entropy, not from the engine's Random, so reseeding that generator never repeats a GUID.
#include <string>

namespace engine {

std::string NewGuid();

}  // namespace engine
