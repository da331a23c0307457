#pragma once
// The top of the scene's UI: the transforms panels live under, the UI camera and the root
// canvas; it hands out sort bases for newly opened panels and parking positions for hidden ones.
//
// Template properties (references): "panelRoot", "hideRoot", "topRoot" (transforms), "uiCamera"
// (a Camera), "rootCanvas" (a Canvas). The hide root is an inactive object, so that a template
// instantiated under it does not initialise before the manager activates it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/UIDefine.h"

namespace vantor {

class UIRoot : public engine::MonoBehaviour {
    ENGINE_COMPONENT(UIRoot)
public:
    static constexpr int FLOAT_PANEL_INDEX = 20000001;
    static constexpr int GM_PANEL_INDEX = 20000000;
    static constexpr int TOP_PANEL_INDEX = 10000000;
    static constexpr int kLayerStep = 10;
    static constexpr float kParkingStep = 1000.0f;

    UIRoot() = default;
    UIRoot(const UIRoot&) = default;

    // Bottom: 0; Auto: the next base of the normal layer (20, 30, ...); Top: the next base of
    // the top layer (10000010, ...); any other value: the normal layer's last base, unchanged.
    int RequireNextPanelSortingOrder(PanelType panelType);
    // Takes a layer's counter back one step only when `index` is the last base it handed out.
    void ReleasePanelSortingOrder(int index);
    // Parking positions for hidden panels: (5000, 6000, 0), (5000, 7000, 0), ...
    engine::Vector3 RequireNextFreePos();
    void ReleaseFreePos(engine::Vector3 pos);

    engine::Transform* panelRoot() const { return m_PanelRoot.get(); }
    engine::Transform* hideRoot() const { return m_HideRoot.get(); }
    engine::Transform* topRoot() const { return m_TopRoot.get(); }
    engine::Camera* uiCamera() const { return m_UICamera.get(); }
    engine::Canvas* rootCanvas() const { return m_RootCanvas.get(); }
    void set_panelRoot(engine::Transform* t) { m_PanelRoot = t; }
    void set_hideRoot(engine::Transform* t) { m_HideRoot = t; }
    void set_uiCamera(engine::Camera* c) { m_UICamera = c; }
    void set_rootCanvas(engine::Canvas* c) { m_RootCanvas = c; }

    int autoPanelOrder() const { return m_AutoPanelOrder; }
    int topPanelOrder() const { return m_TopPanelOrder; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    engine::Ref<engine::Transform> m_PanelRoot;
    engine::Ref<engine::Transform> m_HideRoot;
    engine::Ref<engine::Transform> m_TopRoot;
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::Canvas> m_RootCanvas;
    int m_AutoPanelOrder = 10;
    int m_TopPanelOrder = TOP_PANEL_INDEX;
    engine::Vector3 m_NextFreePos{5000, 5000, 0};
};

}  // namespace vantor
