/*
 * Holds the layer names in one table, built on first use and never freed, whose index is the layer
 * number. An unnamed layer is an empty string there, which is why the lookup by name turns an
 * empty name away first: it would otherwise match an unnamed layer.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static auto* names = [] {
        auto* n = new std::array<std::string, LayerMask::kLayerCount>();
        (*n)[0] = "Default";
        (*n)[5] = "UI";
        return n;
    }();
    return *names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

}  // namespace engine
