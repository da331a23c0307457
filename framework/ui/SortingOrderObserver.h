#pragma once
// Keeps a renderer's sorting order a fixed offset above a canvas; its panel calls it after every
// re-sort of its canvases, so an effect stays just above the canvas it belongs to.
//
// Template properties: "targetCanvas" (a Canvas), "orderOffset", "renderer" (a Renderer).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/media/Renderer.h"
#include "engine/ui/Canvas.h"

namespace vantor {

class SortingOrderObserver : public engine::MonoBehaviour {
    ENGINE_COMPONENT(SortingOrderObserver)
public:
    SortingOrderObserver() = default;
    SortingOrderObserver(const SortingOrderObserver&) = default;

    virtual void OnSortingOrderUpdate();

    void Set(engine::Canvas* canvas, engine::Renderer* renderer, int offset);
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Canvas> m_TargetCanvas;
    int m_OrderOffset = 0;
    engine::Ref<engine::Renderer> m_Renderer;
};

}  // namespace vantor
