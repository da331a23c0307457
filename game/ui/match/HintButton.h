#pragma once
// The hint button: in the human's discard time it lights the recommended discard of the human's
// hand for `hintDuration` seconds. It spends no prop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace gin {

class Card;

class HintButton : public engine::MonoBehaviour {
    ENGINE_COMPONENT(HintButton)
public:
    engine::Ref<engine::Button> button;
    float hintDuration = 3.0f;

    // Takes the object's own button when none is set and wires its click.
    void Init();
    void SetHintDuration(float seconds) { hintDuration = seconds; }
    void ClearHint();
    void OnButtonClick();

    Card* currentHintCard() const { return m_CurrentHintCard.get(); }
    bool isHintActive() const { return m_IsHintActive; }
    float hintTimer() const { return m_HintTimer; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Update() override;
    void OnDisable() override { ClearHint(); }
    void OnDestroy() override;

private:
    engine::Ref<Card> m_CurrentHintCard;
    float m_HintTimer = 0.0f;
    bool m_IsHintActive = false;
    bool m_Wired = false;
};

}  // namespace gin
