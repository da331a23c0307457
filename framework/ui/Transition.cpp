#include "framework/ui/Transition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/Tween.h"
#include "framework/core/text/Log.h"
#include "framework/ui/UIData.h"
#include "framework/ui/UIMgr.h"
#include "framework/ui/UIProps.h"
#include "framework/ui/UIUtils.h"

namespace vantor {

void TransitionHelper::OpenParam::Open() {
    const int id = UIDataTable::Get(EngineUI::TransitionPanel) ? static_cast<int>(EngineUI::TransitionPanel)
                                                                : static_cast<int>(EngineUI::ColorFadeTransition);
    UIMgr::S()->OpenTopPanel(id, nullptr, {shared_from_this()});
}

void TransitionPanel::OnPanelOpen(const UIArgs& args) {
    m_OpenParam.reset();
    const auto* param = args.empty() ? nullptr : std::any_cast<std::shared_ptr<TransitionHelper::OpenParam>>(&args[0]);
    if (!param || !*param) {
        CloseSelfPanel();
        return;
    }
    m_OpenParam = *param;
    m_Action = m_OpenParam->action() ? m_OpenParam->action().get() : static_cast<ITransitionAction*>(this);
    m_Action->set_transitionHandler(this);
    m_Action->PrepareTransition();
}

void TransitionPanel::OnTransitionPrepareFinish() {
    if (!m_Action || !m_OpenParam) return;
    if (m_Action->transitionSameTime()) LoadNextPanelRes();
    else m_Action->TransitionIn(m_OpenParam->prePanel());
}

void TransitionPanel::OnTransitionInFinish() {
    if (!m_Action || !m_OpenParam) return;
    const std::shared_ptr<TransitionHelper::OpenParam> param = m_OpenParam;
    if (!m_Action->transitionSameTime()) LoadNextPanelRes();
    if (param->needClosePrePanel()) UIMgr::S()->ClosePanel(param->prePanel());
}

void TransitionPanel::LoadNextPanelRes() {
    if (m_NextPanelResLoader) m_NextPanelResLoader->ReleaseAllRes();
    else m_NextPanelResLoader = UIResLoader::Allocate("SwitchAnimPanel");
    const int next = m_OpenParam->nextPanelUIID();
    if (next < 0) {
        OnNextPanelResLoadFinish();
        return;
    }
    const UIData* data = UIDataTable::Get(next);
    if (!data) {
        // Nothing can open behind the cover: uncover and close rather than keep the screen covered.
        Log::e("[Transition] Not Find UIData for UIID:" + std::to_string(next));
        OnNextPanelOpen(nullptr);
        return;
    }
    UIMgr::S()->CollectDynamicResource(*data, *m_NextPanelResLoader, m_OpenParam->args());
    engine::Ref<TransitionPanel> self(this);
    m_NextPanelResLoader->Add2Load(data->fullPath());
    m_NextPanelResLoader->LoadAsync([self] {
        if (TransitionPanel* s = self.get()) s->OnNextPanelResLoadFinish();
    });
}

void TransitionPanel::OnNextPanelResLoadFinish() {
    if (!m_OpenParam) return;
    // Kept alive through the steps below, which may close this panel and clear both.
    const std::shared_ptr<TransitionHelper::OpenParam> param = m_OpenParam;
    ITransitionAction* action = m_Action;
    const int next = m_OpenParam->nextPanelUIID();
    if (next >= 0) {
        engine::Ref<TransitionPanel> self(this);
        UIMgr::S()->OpenPanel(next, Run<AbstractPanel*>([self](AbstractPanel* p) {
                                  if (TransitionPanel* s = self.get()) s->OnNextPanelOpen(p);
                              }),
                              m_OpenParam->args());
    } else {
        OnNextPanelOpen(nullptr);
    }
    if (action) action->OnNextPanelReady();
}

void TransitionPanel::OnNextPanelOpen(AbstractPanel* panel) {
    if (!m_Action || !m_OpenParam) return;
    m_NextPanelResLoader.reset();
    m_NextPanel = panel;
    if (m_Action->transitionSameTime()) m_Action->TransitionIn(m_OpenParam->prePanel());
    m_Action->TransitionOut(panel);
}

void TransitionPanel::OnTransitionOutFinish() {
    if (AbstractPanel* next = m_NextPanel.get()) next->OnTransitionFinish(1);
    CloseSelfPanel();
}

void TransitionPanel::OnClose() {
    if (m_Action) m_Action->OnTransitionDestroy();
    m_OpenParam.reset();
    m_Action = nullptr;
    m_NextPanel.reset();
    m_NextPanelResLoader.reset();
}

// ---- ColorFadeTransition ----

ColorFadeTransition::ColorFadeTransition(const ColorFadeTransition& o)
    : TransitionPanel(o),
      m_FadeImage(o.m_FadeImage),
      m_FadeInDuration(o.m_FadeInDuration),
      m_FadeOutDelayTime(o.m_FadeOutDelayTime),
      m_FadeOutDuration(o.m_FadeOutDuration) {}

void ColorFadeTransition::TransitionIn(AbstractPanel*) {
    engine::Image* image = m_FadeImage.get();
    if (!image) {
        OnTransitionInFinish();
        return;
    }
    engine::Color c = image->color();
    c.a = 0;
    image->set_color(c);
    engine::Ref<ColorFadeTransition> self(this);
    engine::Tweens::Fade(static_cast<engine::IColorAccess*>(image), 1.0f, m_FadeInDuration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(image)
        .OnComplete([self] {
            if (ColorFadeTransition* s = self.get()) s->OnTransitionInFinish();
        });
}

void ColorFadeTransition::TransitionOut(AbstractPanel*) {
    engine::Image* image = m_FadeImage.get();
    if (!image) {
        OnTransitionOutFinish();
        return;
    }
    engine::Ref<ColorFadeTransition> self(this);
    auto finish = [self] {
        if (ColorFadeTransition* s = self.get()) s->OnTransitionOutFinish();
    };
    engine::Tween fade = engine::Tweens::Fade(static_cast<engine::IColorAccess*>(image), 0.0f, m_FadeOutDuration)
                             .SetEase(engine::Ease::Linear);
    if (m_FadeOutDelayTime > 0) {
        engine::Tweens::Sequence().AppendInterval(m_FadeOutDelayTime).Append(fade).SetTarget(image).OnComplete(finish);
    } else {
        fade.SetTarget(image).OnComplete(finish);
    }
}

void ColorFadeTransition::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    TransitionPanel::ReadProperties(props, ctx);
    uiprops::ReadRef(props, "fadeImage", ctx, m_FadeImage);
    uiprops::Read(props, "fadeInDuration", m_FadeInDuration);
    uiprops::Read(props, "fadeOutDelayTime", m_FadeOutDelayTime);
    uiprops::Read(props, "fadeOutDuration", m_FadeOutDuration);
}

void ColorFadeTransition::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_FadeImage); }

// ---- SwitchAnimShaderEffect ----

SwitchAnimShaderEffect::SwitchAnimShaderEffect(const SwitchAnimShaderEffect& o)
    : MonoBehaviour(o),
      m_Image(o.m_Image),
      m_Material(o.m_Material),
      m_FadeInDuration(o.m_FadeInDuration),
      m_FadeOutDuration(o.m_FadeOutDuration),
      m_Radium(o.m_Radium) {}

void SwitchAnimShaderEffect::Init() {
    if (m_HasInit) return;
    m_HasInit = true;
    if (!m_Image) m_Image = gameObject()->GetComponent<engine::RawImage>();
}

void SwitchAnimShaderEffect::Awake() {
    Init();
    Apply();
}

// The UI model's raw image carries no material, so the radius reaches the effect material only.
void SwitchAnimShaderEffect::Apply() {
    if (m_Material) m_Material->SetFloat("_Radium", m_Radium);
}

void SwitchAnimShaderEffect::FadeIn(std::function<void()> callback) {
    Init();
    m_Radium = kOpenRadius;
    engine::Tweens::To([this] { return m_Radium; }, [this](float v) { m_Radium = v; }, kClosedRadius, m_FadeInDuration)
        .SetTarget(this)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void SwitchAnimShaderEffect::FadeOut(std::function<void()> callback) {
    Init();
    m_Radium = kClosedRadius;
    engine::Tweens::To([this] { return m_Radium; }, [this](float v) { m_Radium = v; }, kOpenRadius, m_FadeOutDuration)
        .SetEase(engine::Ease::InQuad)
        .SetTarget(this)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

void SwitchAnimShaderEffect::ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) {
    uiprops::ReadRef(props, "image", ctx, m_Image);
    std::string material;
    uiprops::Read(props, "material", material);
    if (!material.empty()) m_Material = engine::Material::Load(material);
    uiprops::Read(props, "fadeInDuration", m_FadeInDuration);
    uiprops::Read(props, "fadeOutDuration", m_FadeOutDuration);
    uiprops::Read(props, "radium", m_Radium);
}

void SwitchAnimShaderEffect::RemapReferences(const engine::ReferenceMap& map) { uiprops::Remap(map, m_Image); }

// ---- FadeInOutAction ----

void FadeInOutAction::PrepareTransition() {
    if (m_ResLoader) m_ResLoader->ReleaseAllRes();
    else m_ResLoader = UIResLoader::Allocate("FadeInOutAnim");
    m_ResLoader->Add2Load("SwitchAnimShaderAnim", [this](bool ok, const ResAsset& asset) {
        ITransitionHandler* handler = m_Handler;
        if (!handler) return;
        auto tmpl = ok ? asset.As<engine::TemplateAsset>() : nullptr;
        AbstractPanel* panel = handler->transitionPanel();
        if (tmpl && panel) {
            engine::GameObject* go = engine::Instantiate(*tmpl, panel->transform());
            UIHelper::AttachUI(go, panel->transform());
            m_Effect = go ? go->GetComponent<SwitchAnimShaderEffect>() : nullptr;
        }
        // Without its effect the action covers and uncovers at once rather than stall.
        handler->OnTransitionPrepareFinish();
    });
    m_ResLoader->LoadAsync();
}

void FadeInOutAction::TransitionIn(AbstractPanel*) {
    ITransitionHandler* handler = m_Handler;
    if (SwitchAnimShaderEffect* e = m_Effect.get()) {
        e->FadeIn([handler] {
            if (handler) handler->OnTransitionInFinish();
        });
    } else if (handler) {
        handler->OnTransitionInFinish();
    }
}

void FadeInOutAction::TransitionOut(AbstractPanel*) {
    ITransitionHandler* handler = m_Handler;
    if (SwitchAnimShaderEffect* e = m_Effect.get()) {
        e->FadeOut([handler] {
            if (handler) handler->OnTransitionOutFinish();
        });
    } else if (handler) {
        handler->OnTransitionOutFinish();
    }
}

}  // namespace vantor
