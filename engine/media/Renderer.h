#pragma once
// What draws an object, reduced to what the game sets on it: the draw order among renderers
// (sorting layer, then sorting order), the material and the box in the world that its mesh
// covers (the engine draws no meshes yet, so the box is what was set).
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
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/media/Material.h"

namespace engine {

class Renderer : public Behaviour {
    ENGINE_COMPONENT(Renderer)
public:
    Renderer() = default;
    Renderer(const Renderer& other);

    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    // World-space bounding box of what the renderer draws.
    Bounds bounds;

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

// A sprite drawn in the world (effects); only its draw order and material are kept.
class SpriteRenderer : public Renderer {
    ENGINE_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer() = default;
};

// A line through a list of points (world space).
class LineRenderer : public Renderer {
    ENGINE_COMPONENT(LineRenderer)
public:
    LineRenderer() = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points; new points start at the origin.
    void set_positionCount(int count);
    // An index outside 0..positionCount-1 is logged and ignored (reads give the origin).
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
