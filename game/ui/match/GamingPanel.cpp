#include "game/ui/match/GamingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/cards/TemplateProps.h"

namespace gin {

void GamingPanel::CheckDoubleExpRankOverADShow() {
    if (engine::PlayerPrefs::GetInt(kNeedShowADPanelKey, 0) == 1) engine::PlayerPrefs::SetInt(kNeedShowADPanelKey, 0);
}

void GamingPanel::CheckDoubleExpRankOverPopHint() {
    if (engine::PlayerPrefs::GetInt(kNeedShowPopHintKey, 0) == 1) engine::PlayerPrefs::SetInt(kNeedShowPopHintKey, 0);
}

void GamingPanel::OnEnable() { IGamingPanel::SetCurrent(this); }

void GamingPanel::OnDisable() {
    if (IGamingPanel::Current() == this) IGamingPanel::SetCurrent(nullptr);
}

void GamingPanel::ReadProperties(const nlohmann::json& p, engine::TemplateContext& ctx) {
    props::ReadRef<engine::CanvasGroup>(p, "m_CgAnimNodeActivity", ctx, m_CgAnimNodeActivityRef);
    props::ReadRef<engine::GameObject>(p, "m_BtnTask", ctx, m_BtnTaskRef);
}

void GamingPanel::RemapReferences(const engine::ReferenceMap& map) {
    map.RemapInPlace(m_CgAnimNodeActivityRef);
    map.RemapInPlace(m_BtnTaskRef);
}

}  // namespace gin
