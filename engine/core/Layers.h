#pragma once
// Named layers. The engine has 32 layers, numbered 0 to 31 (the bits of a camera's culling
// mask); every object is on one (GameObject::layer). A layer may carry a name: layer 0 is
// "Default", where objects start, and layer 5 "UI", where the UI is put; a product names the
// other layers it uses. Main thread only.
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    // The lowest layer with this name (exact, case-sensitive); -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty when it has none or the number is no layer.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name takes the name away); false for a number that is no layer.
    static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
