#pragma once
// The points ball of a round-over deadwood row: it shows one number.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cards/TableDriver.h"

namespace engine {
class Text;
}

namespace gin {

class ScoreBall : public engine::MonoBehaviour, public IScoreLabel {
    ENGINE_COMPONENT(ScoreBall)
public:
    engine::Ref<engine::Text> m_TextScore;

    // Writes the number in decimal; nothing else.
    void SetScore(int score) override;
    int shownScore() const { return m_Score; }

    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

private:
    int m_Score = 0;
};

}  // namespace gin
