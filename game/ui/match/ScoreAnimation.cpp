/*
 * Plays a label that needs no owner: SetScore starts its tweens together, and the last of them
 * destroys the object.
 */
#include "game/ui/match/ScoreAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/cards/TemplateProps.h"

namespace gin {

void ScoreAnimation::SetScore(int score) {
    engine::Text* text = m_Text.get();
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    if (text) text->set_text("+" + std::to_string(score));

    engine::Transform* t = transform();
    // parent.parent.parent: out of the card and its zone, so that their tweens leave the label be.
    engine::Transform* target = t->parent();
    // Starts at the parent and climbs two more levels; if the tree is shallower, the label stays
    // where it is.
    for (int i = 0; i < 2 && target; ++i) target = target->parent();
    if (target) t->SetParent(target, true);

    // Saved before the scale is zeroed, as it is the size to grow to.
    const engine::Vector3 scale = t->localScale();
    t->set_localScale({0, 0, 0});
    engine::Tweens::Scale(t, scale, kScaleInTime);
    // Read after the change of parent, which changes local coordinates.
    const engine::Vector3 up = t->localPosition() + engine::Vector3{0, kFloatDistance, 0};
    engine::Tweens::LocalMove(t, up, kFloatTime);
    engine::Ref<engine::GameObject> self(gameObject());
    // Starts at 3 seconds, when the float has ended, and removes the label at 4.
    engine::Tweens::Scale(t, engine::Vector3{0, 0, 0}, kScaleOutTime).SetDelay(kScaleOutDelay).OnComplete([self] {
        if (engine::GameObject* go = self.get()) engine::Object::Destroy(go);
    });
}

void ScoreAnimation::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::Text>(p, "m_TextScore", ctx, m_Text);
}

void ScoreAnimation::RemapReferences(const engine::ReferenceMap& map) { map.RemapInPlace(m_Text); }

}  // namespace gin
