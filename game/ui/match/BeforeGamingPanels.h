#pragma once
// The short introduction of a new match (`BeforeGamingPanel`): both avatar plates pop out, fly to
// their seats and widen, then the panel closes itself and its close callback starts the first
// round. And a tip popup over the mask backdrop (`GameTipPanel`).
#include <functional>

#include "engine/core/Object.h"
#include "framework/ui/AbstractPage.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace gin {

class BeforeGamingPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(BeforeGamingPanel)
public:
    engine::Ref<engine::RectTransform> m_PlayerAvatarPlace, m_OponentAvatarPlace;
    engine::Ref<engine::RectTransform> m_PlayerAvatarPos, m_OponentAvatarPos;

    // Args: [0] the close callback.
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClose() override;

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    void Fly(engine::RectTransform* plate, engine::RectTransform* target, float rise, bool closeAfter);
    std::function<void()> m_OnCloseCB;
};

class GameTipPanel : public vantor::AbstractPanel {
    ENGINE_COMPONENT(GameTipPanel)
public:
    engine::Ref<engine::Button> m_BtnClose;

    void OnUIInit() override;
    // Args: [0] optional close callback.
    void OnPanelOpen(const vantor::UIArgs& args) override;
    void OnClickClose();

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    std::function<void()> m_OnCloseCallback;
};

}  // namespace gin
