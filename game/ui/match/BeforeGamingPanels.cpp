/*
 * Runs two match popups: an intro that flies both avatar plates to their seats and then closes
 * itself, and a tip that waits for its button. Both take a close callback from the first open
 * argument, hold it while they are open, and move it out before calling it so that it runs once.
 * The intro's motion is a chain of tweens in which each completion starts the next stage, and only
 * the opponent's flight is told to close the panel at its end.
 */
#include "game/ui/match/BeforeGamingPanels.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "framework/sdk/services/CustomDataAnalysisTools.h"
#include "game/cards/TemplateProps.h"
#include "game/match/GinGameManager.h"
#include "game/match/Player.h"
#include "game/ui/match/PlayerUI.h"

namespace gin {

namespace {
std::function<void()> CallbackArg(const vantor::UIArgs& args) {
    if (args.empty()) return nullptr;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match
    // is exact: a bare lambda put in the argument is not found, it must already be wrapped as
    // std::function<void()>.
    if (const auto* cb = std::any_cast<std::function<void()>>(&args[0])) return *cb;
    return nullptr;
}

void ShowAvatar(engine::RectTransform* plate, const Player* seat) {
    if (!plate || !seat) return;
    std::vector<engine::Image*> images = plate->gameObject()->GetComponentsInChildren<engine::Image>(true);
    // The portrait goes on the second image found under the plate, so the order of images in the
    // layout matters. With fewer than two the plate keeps its look.
    if (images.size() >= 2) images[1]->set_sprite(AvatarLoader::LoadAvatar(seat->avatarID));
}
}  // namespace

void BeforeGamingPanel::OnPanelOpen(const vantor::UIArgs& args) {
    m_OnCloseCB = CallbackArg(args);
    // Null when there is no table or it is of another kind; the portraits are then skipped but the
    // flight still runs and closes the panel.
    GinGameManager* gm = dynamic_cast<GinGameManager*>(ITableDriver::Current());
    ShowAvatar(m_PlayerAvatarPlace.get(), gm ? gm->GetThisPlayer() : nullptr);
    ShowAvatar(m_OponentAvatarPlace.get(), gm ? gm->GetOtherPlayer() : nullptr);
    // The plates pop in opposite directions, 80 up and 80 down. Both chains last 0.4 + 0.4 + 0.5 +
    // 0.2 = 1.5 seconds, so closing after the second one does not cut the first short.
    Fly(m_PlayerAvatarPlace.get(), m_PlayerAvatarPos.get(), 80.0f, false);
    Fly(m_OponentAvatarPlace.get(), m_OponentAvatarPos.get(), -80.0f, true);
}

void BeforeGamingPanel::Fly(engine::RectTransform* plate, engine::RectTransform* target, float rise, bool closeAfter) {
    if (!plate || !target) {
        // Without a plate or target there is no tween to end the intro, so the closing flight
        // closes at once; otherwise the panel would stay open and its callback would wait.
        if (closeAfter) CloseSelfPanel();
        return;
    }
    // The tweens may outlive these objects, so the lambdas hold Refs and resolve them again at
    // each stage instead of keeping raw pointers.
    engine::Ref<engine::RectTransform> p(plate), t(target);
    engine::Ref<BeforeGamingPanel> self(this);
    const engine::Vector3 up = plate->localPosition() + engine::Vector3{0, rise, 0};
    engine::Tweens::LocalMove(plate, up, 0.4f).SetDelay(0.4f).SetEase(engine::Ease::OutQuart).OnComplete([p, t, self, closeAfter] {
        engine::RectTransform* plate2 = p.get();
        engine::RectTransform* target2 = t.get();
        if (!plate2 || !target2) return;
        // The pop was an offset in local space, but the flight aims at a world position, which
        // stays right when plate and target have different parents.
        engine::Tweens::Move(plate2, target2->position(), 0.5f).SetEase(engine::Ease::OutBack).OnComplete([p, t, self, closeAfter] {
            engine::RectTransform* plate3 = p.get();
            engine::RectTransform* target3 = t.get();
            if (!plate3 || !target3) return;
            if (auto* text = plate3->gameObject()->GetComponentInChildren<engine::Text>(true))
                engine::Tweens::Fade(static_cast<engine::IColorAccess*>(text), 1.0f, 0.2f);
            // Only the width grows to the target's; the height stays the plate's own. The text
            // fade started above runs alongside for the same 0.2 seconds.
            engine::UiTweens::SizeDelta(plate3, {target3->sizeDelta().x, plate3->sizeDelta().y}, 0.2f).OnComplete([self, closeAfter] {
                if (BeforeGamingPanel* panel = self.get(); panel && closeAfter) panel->CloseSelfPanel();
            });
        });
    });
}

void BeforeGamingPanel::OnClose() {
    // The member is emptied before the call, so a callback that opens this panel again can store a
    // new one without losing it.
    if (auto cb = std::exchange(m_OnCloseCB, nullptr)) cb();
}

void BeforeGamingPanel::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(p, ctx);
    // The strings are lookup keys in the template data: a field can be renamed freely, its key
    // cannot.
    props::ReadRef<engine::RectTransform>(p, "m_PlayerAvatarPlace", ctx, m_PlayerAvatarPlace);
    props::ReadRef<engine::RectTransform>(p, "m_OponentAvatarPlace", ctx, m_OponentAvatarPlace);
    props::ReadRef<engine::RectTransform>(p, "m_PlayerAvatarPos", ctx, m_PlayerAvatarPos);
    props::ReadRef<engine::RectTransform>(p, "m_OponentAvatarPos", ctx, m_OponentAvatarPos);
}

// Has to cover the same references as ReadProperties; one left out would keep pointing at its
// object from before the remap.
void BeforeGamingPanel::RemapReferences(const engine::ReferenceMap& map) {
    AbstractPanel::RemapReferences(map);
    map.RemapInPlace(m_PlayerAvatarPlace);
    map.RemapInPlace(m_OponentAvatarPlace);
    map.RemapInPlace(m_PlayerAvatarPos);
    map.RemapInPlace(m_OponentAvatarPos);
}

void GameTipPanel::OnUIInit() {
    if (engine::Button* b = m_BtnClose.get()) b->onClick.AddListener(engine::Delegate<void()>(this, &GameTipPanel::OnClickClose));
}

void GameTipPanel::OnPanelOpen(const vantor::UIArgs& args) {
    OpenDependPanel(vantor::EngineUI::MaskPanel, -1, {});
    m_OnCloseCallback = CallbackArg(args);
    vantor::CustomDataAnalysisTools::SendCustomEvent("c_guide", {{"item_id", "1"}});
}

void GameTipPanel::OnClickClose() {
    CloseSelfPanel();
    vantor::CustomDataAnalysisTools::SendCustomEvent("c_guide", {{"item_id", "2"}});
    // Runs from the click handler, after the close request and the report, and not from OnClose as
    // in the intro panel.
    if (auto cb = std::exchange(m_OnCloseCallback, nullptr)) cb();
}

void GameTipPanel::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    AbstractPanel::ReadProperties(p, ctx);
    props::ReadRef<engine::Button>(p, "m_BtnClose", ctx, m_BtnClose);
}

void GameTipPanel::RemapReferences(const engine::ReferenceMap& map) {
    AbstractPanel::RemapReferences(map);
    map.RemapInPlace(m_BtnClose);
}

}  // namespace gin
