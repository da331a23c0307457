/*
 * Copies a canvas's sorting order plus an offset onto a renderer, at the moment
 * OnSortingOrderUpdate is called.
 */
#include "framework/ui/SortingOrderObserver.h"

#include "engine/media/Renderer.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIProps.h"

namespace vantor {

// With either reference empty the renderer keeps its order. A canvas at 200 with offset 5 puts it
// at 205.
void SortingOrderObserver::OnSortingOrderUpdate() {
    if (m_Renderer && m_TargetCanvas) m_Renderer->sortingOrder = m_TargetCanvas->sortingOrder() + m_OrderOffset;
}

// Only stores the targets; the renderer changes at the next OnSortingOrderUpdate.
void SortingOrderObserver::Set(engine::Canvas* canvas, engine::Renderer* renderer, int offset) {
    m_TargetCanvas = canvas;
    m_Renderer = renderer;
    m_OrderOffset = offset;
}

void SortingOrderObserver::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "targetCanvas", ctx, m_TargetCanvas);
    uiprops::Read(props, "orderOffset", m_OrderOffset);
    uiprops::ReadRef(props, "renderer", ctx, m_Renderer);
}

void SortingOrderObserver::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_TargetCanvas);
    uiprops::Remap(map, m_Renderer);
}

}  // namespace vantor
