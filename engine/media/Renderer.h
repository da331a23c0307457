#pragma once
// What draws an object, reduced to what the game sets on it: the draw order among renderers
// (sorting layer, then sorting order) and the material.
//
// sharedMaterial is the material as assigned (a template's materials are shared by every copy
// made from it); material() gives this renderer a copy of its own on first use, named
// "<name> (Instance)", and from then on sharedMaterial is that copy too. A copied renderer (an
// instantiated object) shares the original's current material until it asks for its own.
//
// Template properties: "sortingOrder", "sortingLayerName", "material": a packaged material path
// or an inline description (see Material.h).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/media/Material.h"

namespace engine {

class Renderer : public Behaviour {
    ENGINE_COMPONENT(Renderer)
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    void set_sharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material (made from the shared one, or a plain one without).
    const std::shared_ptr<Material>& material();
    void set_material(std::shared_ptr<Material> m);  // taken as this renderer's own

    void ReadProperties(const nlohmann::json& props, TemplateContext& ctx) override;
    void WriteProperties(nlohmann::json& props) const override;

private:
    std::shared_ptr<Material> sharedMaterial_;
    bool ownMaterial_ = false;
    std::string materialPath_;  // the packaged path, for writing templates back
};

// The renderer of a particle system.
class ParticleSystemRenderer : public Renderer {
    ENGINE_COMPONENT(ParticleSystemRenderer)
public:
    ParticleSystemRenderer() = default;
};

}  // namespace engine
