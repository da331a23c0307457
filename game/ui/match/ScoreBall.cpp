/*
 * Writes a score on a ball and keeps the number as well, so it can be read back even when no text
 * is attached.
 */
#include "game/ui/match/ScoreBall.h"

#include "engine/ui/Text.h"
#include "game/cards/TemplateProps.h"

namespace gin {

void ScoreBall::SetScore(int score) {
    m_Score = score;
    if (engine::Text* t = m_TextScore.get()) t->set_text(std::to_string(score));
}

void ScoreBall::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Text>(p, "m_TextScore", ctx, m_TextScore);
}

void ScoreBall::RemapReferences(const engine::ReferenceMap& map) { map.RemapInPlace(m_TextScore); }

}  // namespace gin
