#pragma once
// The match table's HUD panel. For now only what the stock's deal uses at the end of a deal: the
// activity node and the task button, and the two checks of the double-experience activity's end
// notices. The panel becomes the table's `IGamingPanel` while it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/TableDriver.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace gin {

class GamingPanel : public engine::MonoBehaviour, public IGamingPanel {
    ENGINE_COMPONENT(GamingPanel)
public:
    static constexpr const char* kNeedShowADPanelKey = "DoubleExpRankNeedShowADPanel";
    static constexpr const char* kNeedShowPopHintKey = "DoubleExpRankNeedShowPopHint";

    engine::Ref<engine::CanvasGroup> m_CgAnimNodeActivityRef;
    engine::Ref<engine::GameObject> m_BtnTaskRef;

    engine::CanvasGroup* m_CgAnimNodeActivity() const override { return m_CgAnimNodeActivityRef.get(); }
    engine::GameObject* m_BtnTask() const override { return m_BtnTaskRef.get(); }

    // The activity's end notices: asked for by a preference set to 1. The activity does not run
    // yet, so a pending notice is cleared without being shown.
    void CheckDoubleExpRankOverADShow() override;
    void CheckDoubleExpRankOverPopHint() override;

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gin
