#pragma once
// Transitions: a short-lived top panel covers the screen, lets the panel manager load and open
// the next panel behind the cover, then uncovers and closes itself.
//
//     TransitionHelper::CreateBuilder()->SetNextPanelUIID(UIID::HomePanel).SetNeedClosePrePanel(true)
//         .SetPrePanel(this).Open();
//
// The panel drives the steps (ITransitionHandler); what animates them is an ITransitionAction,
// the panel itself when none is given. Sequential mode (transitionSameTime false): prepare,
// cover, close the previous panel when asked, load and open the next panel, uncover, tell the
// next panel, close. Simultaneous mode: prepare, load and open the next panel, then cover and
// uncover together.
//
// Template properties of ColorFadeTransition: "fadeImage" (an Image), "fadeInDuration",
// "fadeOutDelayTime", "fadeOutDuration"; of SwitchAnimShaderEffect: "image" (a RawImage),
// "material" (a packaged material path), "fadeInDuration", "fadeOutDuration", "radium".
#include <memory>
#include <string>

#include "engine/media/Material.h"
#include "engine/ui/Image.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/UIResLoader.h"

namespace vantor {

class ITransitionHandler;

class ITransitionAction {
public:
    virtual ~ITransitionAction() = default;
    virtual ITransitionHandler* transitionHandler() const = 0;
    virtual void set_transitionHandler(ITransitionHandler* handler) = 0;
    virtual bool transitionSameTime() const = 0;
    virtual void PrepareTransition() = 0;
    virtual void TransitionIn(AbstractPanel* prePanel) = 0;
    virtual void TransitionOut(AbstractPanel* panel) = 0;
    virtual void OnTransitionDestroy() = 0;
    virtual void OnNextPanelReady() = 0;
};

class ITransitionHandler {
public:
    virtual ~ITransitionHandler() = default;
    virtual AbstractPanel* transitionPanel() = 0;
    virtual void OnTransitionPrepareFinish() = 0;
    virtual void OnTransitionInFinish() = 0;
    virtual void OnTransitionOutFinish() = 0;
};

class ITransitionProgress {
public:
    virtual ~ITransitionProgress() = default;
    virtual float GetTransitionProgress() = 0;
};

class TransitionHelper {
public:
    // What a transition is asked to do; opened as the first argument of the transition panel.
    class OpenParam : public std::enable_shared_from_this<OpenParam> {
    public:
        template <class E>
        OpenParam& SetNextPanelUIID(E id) {
            m_NextPanelUIID = ToUIID(id);
            return *this;
        }
        OpenParam& SetPrePanel(AbstractPanel* panel) { m_PrePanel = panel; return *this; }
        OpenParam& SetNeedClosePrePanel(bool need) { m_NeedClosePrePanel = need; return *this; }
        OpenParam& SetOpenParam(UIArgs args) { m_Args = std::move(args); return *this; }
        OpenParam& SetTransitionAction(std::shared_ptr<ITransitionAction> action) {
            m_Action = std::move(action);
            return *this;
        }
        // Opens the transition panel as a top panel with this request as its only argument: the
        // stock transition panel when it is registered, else the registered colour fade.
        void Open();

        AbstractPanel* prePanel() const { return m_PrePanel.get(); }
        int nextPanelUIID() const { return m_NextPanelUIID; }
        bool needClosePrePanel() const { return m_NeedClosePrePanel; }
        const UIArgs& args() const { return m_Args; }
        const std::shared_ptr<ITransitionAction>& action() const { return m_Action; }

    private:
        engine::Ref<AbstractPanel> m_PrePanel;
        int m_NextPanelUIID = -1;
        bool m_NeedClosePrePanel = false;
        UIArgs m_Args;
        std::shared_ptr<ITransitionAction> m_Action;
    };

    // A new request with no next panel (-1).
    static std::shared_ptr<OpenParam> CreateBuilder() { return std::make_shared<OpenParam>(); }
};

class TransitionPanel : public AbstractPanel, public ITransitionAction, public ITransitionHandler {
    ENGINE_COMPONENT(TransitionPanel)
public:
    TransitionPanel() = default;
    TransitionPanel(const TransitionPanel& o) : AbstractPanel(o) {}

    void OnClose() override;
    void OnPanelOpen(const UIArgs& args) override;

    AbstractPanel* transitionPanel() override { return this; }
    void OnTransitionPrepareFinish() override;
    void OnTransitionInFinish() override;
    void OnTransitionOutFinish() override;
    ITransitionHandler* transitionHandler() const override { return const_cast<TransitionPanel*>(this); }
    void set_transitionHandler(ITransitionHandler*) override {}
    bool transitionSameTime() const override { return false; }
    void PrepareTransition() override { OnTransitionPrepareFinish(); }
    void TransitionIn(AbstractPanel*) override { OnTransitionInFinish(); }
    void TransitionOut(AbstractPanel*) override { OnTransitionOutFinish(); }
    void OnTransitionDestroy() override {}
    void OnNextPanelReady() override {}

    const TransitionHelper::OpenParam* openParam() const { return m_OpenParam.get(); }
    AbstractPanel* nextPanel() const { return m_NextPanel.get(); }

private:
    void LoadNextPanelRes();
    void OnNextPanelResLoadFinish();
    void OnNextPanelOpen(AbstractPanel* panel);
    ITransitionAction* action() const { return m_Action; }

    std::shared_ptr<TransitionHelper::OpenParam> m_OpenParam;
    std::unique_ptr<UIResLoader> m_NextPanelResLoader;
    ITransitionAction* m_Action = nullptr;
    engine::Ref<AbstractPanel> m_NextPanel;
};

class ColorFadeTransition : public TransitionPanel {
    ENGINE_COMPONENT(ColorFadeTransition)
public:
    ColorFadeTransition() = default;
    ColorFadeTransition(const ColorFadeTransition& o);

    void TransitionIn(AbstractPanel* prePanel) override;
    void TransitionOut(AbstractPanel* panel) override;
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;
    engine::Image* fadeImage() const { return m_FadeImage.get(); }

private:
    engine::Ref<engine::Image> m_FadeImage;
    float m_FadeInDuration = 0.5f;
    float m_FadeOutDelayTime = 0.0f;
    float m_FadeOutDuration = 1.0f;
};

class SwitchAnimShaderEffect : public engine::MonoBehaviour {
    ENGINE_COMPONENT(SwitchAnimShaderEffect)
public:
    static constexpr float kOpenRadius = 0.46f;
    static constexpr float kClosedRadius = -0.1f;

    SwitchAnimShaderEffect() = default;
    SwitchAnimShaderEffect(const SwitchAnimShaderEffect& o);

    void FadeIn(std::function<void()> callback);
    void FadeOut(std::function<void()> callback);
    float radium() const { return m_Radium; }
    void ReadProperties(const nlohmann::json& props, engine::TemplateContext& ctx) override;
    void RemapReferences(const engine::ReferenceMap& map) override;

protected:
    void Awake() override;
    void Update() override { Apply(); }

private:
    void Init();
    void Apply();
    engine::Ref<engine::RawImage> m_Image;
    std::shared_ptr<engine::Material> m_Material;
    float m_FadeInDuration = 1.0f;
    float m_FadeOutDuration = 1.0f;
    float m_Radium = 0.5f;
    bool m_HasInit = false;
};

// A shader-effect action: loads "SwitchAnimShaderAnim" onto the transition panel and runs it.
class FadeInOutAction : public ITransitionAction {
public:
    ITransitionHandler* transitionHandler() const override { return m_Handler; }
    void set_transitionHandler(ITransitionHandler* handler) override { m_Handler = handler; }
    bool transitionSameTime() const override { return false; }
    void PrepareTransition() override;
    void TransitionIn(AbstractPanel* prePanel) override;
    void TransitionOut(AbstractPanel* panel) override;
    void OnTransitionDestroy() override { m_ResLoader.reset(); }
    void OnNextPanelReady() override {}

private:
    ITransitionHandler* m_Handler = nullptr;
    std::unique_ptr<UIResLoader> m_ResLoader;
    engine::Ref<SwitchAnimShaderEffect> m_Effect;
};

}  // namespace vantor
