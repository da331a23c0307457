#pragma once
// The floating "+N" label that the deadwood count puts over each deadwood card at the end of a
// round. SetScore writes the text and plays the label's whole life: it rises three levels in the
// object tree (staying where it is on screen) so that the card's own tweens do not carry it, scales
// in, floats up, scales out and removes itself.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/TableDriver.h"

namespace engine {
class Text;
}

namespace gin {

class ScoreAnimation : public engine::MonoBehaviour, public IScoreLabel {
    ENGINE_COMPONENT(ScoreAnimation)
public:
    static constexpr float kScaleInTime = 1.0f;
    static constexpr float kFloatTime = 2.0f;
    static constexpr float kFloatDistance = 10.0f;
    static constexpr float kScaleOutDelay = 3.0f;
    static constexpr float kScaleOutTime = 1.0f;

    // The label; the object's own text when not set.
    engine::Ref<engine::Text> m_Text;

    void SetScore(int score) override;

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
};

}  // namespace gin
