#include "framework/ui/UIRoot.h"

#include "engine/core/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIProps.h"

namespace vantor {

int UIRoot::RequireNextPanelSortingOrder(PanelType panelType) {
    switch (panelType) {
        case PanelType::Bottom: return 0;
        case PanelType::Auto: return m_AutoPanelOrder += kLayerStep;
        case PanelType::Top: return m_TopPanelOrder += kLayerStep;
    }
    return m_AutoPanelOrder;
}

void UIRoot::ReleasePanelSortingOrder(int index) {
    if (index == m_AutoPanelOrder) m_AutoPanelOrder = index - kLayerStep;
    else if (index == m_TopPanelOrder) m_TopPanelOrder = index - kLayerStep;
}

engine::Vector3 UIRoot::RequireNextFreePos() {
    m_NextFreePos.y += kParkingStep;
    return m_NextFreePos;
}

void UIRoot::ReleaseFreePos(engine::Vector3 pos) {
    if (pos.y == m_NextFreePos.y) m_NextFreePos.y -= kParkingStep;
}

void UIRoot::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "panelRoot", ctx, m_PanelRoot);
    uiprops::ReadRef(props, "hideRoot", ctx, m_HideRoot);
    uiprops::ReadRef(props, "topRoot", ctx, m_TopRoot);
    uiprops::ReadRef(props, "uiCamera", ctx, m_UICamera);
    uiprops::ReadRef(props, "rootCanvas", ctx, m_RootCanvas);
}

void UIRoot::RemapReferences(const engine::ReferenceMap& map) {
    uiprops::Remap(map, m_PanelRoot);
    uiprops::Remap(map, m_HideRoot);
    uiprops::Remap(map, m_TopRoot);
    uiprops::Remap(map, m_UICamera);
    uiprops::Remap(map, m_RootCanvas);
}

}  // namespace vantor
