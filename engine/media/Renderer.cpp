/*
 * Keeps a renderer's material, shared or its own, and the points of a line. One pointer,
 * sharedMaterial_, serves both cases, and ownMaterial_ tells whether material() must still make a
 * copy. materialPath_ is set only while the material is the one assigned by a packaged path, which
 * decides how WriteProperties writes it.
 */
#include "engine/media/Renderer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/PlatformLog.h"
#include "engine/core/Template.h"

namespace engine {

// ownMaterial_ is left out on purpose of sharing: it starts false, so the first material() call on
// the copy duplicates the material instead of changing the original's.
Renderer::Renderer(const Renderer& o)
    : Behaviour(o),
      sortingOrder(o.sortingOrder),
      sortingLayerName(o.sortingLayerName),
      bounds(o.bounds),
      sharedMaterial_(o.sharedMaterial_),
      materialPath_(o.materialPath_) {}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownMaterial_ = false;
    materialPath_.clear();
}

// A shared material named "grey" becomes an own copy named "grey (Instance)"; later calls return
// that same copy. The path is dropped because the copy's values may now differ from the packaged
// ones, so it is written inline.
const std::shared_ptr<Material>& Renderer::material() {
    if (!ownMaterial_) {
        auto own = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        own->name = (sharedMaterial_ ? sharedMaterial_->name : std::string("Default")) + " (Instance)";
        sharedMaterial_ = std::move(own);
        ownMaterial_ = true;
        materialPath_.clear();
    }
    return sharedMaterial_;
}

// With null nothing is owned, and the next material() call makes a plain one.
void Renderer::set_material(std::shared_ptr<Material> m) {
    sharedMaterial_ = std::move(m);
    ownMaterial_ = sharedMaterial_ != nullptr;
    materialPath_.clear();
}

void Renderer::ReadProperties(const nlohmann::json& p, TemplateContext& ctx) {
    sortingOrder = p.value("sortingOrder", sortingOrder);
    sortingLayerName = p.value("sortingLayerName", sortingLayerName);
    if (auto it = p.find("material"); it != p.end() && !it->is_null()) {
        if (it->is_string()) {
            const std::string path = it->get<std::string>();
            set_sharedMaterial(Material::Load(path));
            // Must follow set_sharedMaterial, which clears the path. It is kept whatever Load
            // returned, so writing the template back preserves the reference.
            materialPath_ = path;
        } else {
            std::string error;
            auto m = Material::FromJson(*it, "Material", error);
            if (!m) {
                // The material held before stays in place.
                ctx.Fail(std::string(TypeName()) + ": material: " + error);
                return;
            }
            set_sharedMaterial(std::move(m));
        }
    }
}

void Renderer::WriteProperties(nlohmann::json& p) const {
    p["sortingOrder"] = sortingOrder;
    p["sortingLayerName"] = sortingLayerName;
    if (!materialPath_.empty()) p["material"] = materialPath_;
    else if (sharedMaterial_) p["material"] = sharedMaterial_->ToJson();
}

// Negative counts become 0.
void LineRenderer::set_positionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        PlatformLog::Error("LineRenderer.SetPosition: index " + std::to_string(index) + " is outside the " +
                           std::to_string(positionCount()) + " positions");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vector3{};
}

}  // namespace engine
