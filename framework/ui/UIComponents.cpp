/*
 * Registers the framework's component classes with the engine's ComponentRegistry in one pass,
 * then calls RegisterTextureKind, and last installs the callback through which the framework core
 * shows a floating message. The list is written by hand, so this function teaches the loader a
 * class only if the class has a line of its own. It belongs to start-up, before templates that use
 * these classes are loaded.
 */
#include "framework/ui/UIComponents.h"

#include "engine/core/Template.h"
#include "framework/core/base/UIServices.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/InfinityScrollView.h"
#include "framework/ui/ListView.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/SmallComponents.h"
#include "framework/ui/SortingOrderObserver.h"
#include "framework/ui/SpriteHelpers.h"
#include "framework/ui/Transition.h"
#include "framework/ui/TweenHelpers.h"
#include "framework/ui/UIRoot.h"
#include "framework/ui/Widgets.h"
#include "framework/ui/WorldUI.h"

namespace vantor {

void RegisterUIComponents() {
    auto& r = engine::ComponentRegistry::Get();
    // Register takes the class as a template argument, so a new component needs both its header
    // among the includes above and a line in this list.
    r.Register<UIRoot>();
    r.Register<AbstractPage>();
    r.Register<AbstractPanel>();
    r.Register<LuaPanel>();
    r.Register<MyMaskPanel>();
    r.Register<UIBaseCtrller>();
    r.Register<FloatMessageItem>();
    r.Register<FloatMessagePanel>();
    r.Register<MsgBoxPanel>();
    r.Register<MaskPanel>();
    r.Register<ExitPanel>();
    r.Register<TransitionPanel>();
    r.Register<ColorFadeTransition>();
    r.Register<SwitchAnimShaderEffect>();
    r.Register<SortingOrderObserver>();
    r.Register<IUListItemView>();
    r.Register<UListItemView>();
    r.Register<UGridListView>();
    r.Register<USimpleListView>();
    r.Register<USimpleDiffSizeListView>();
    r.Register<ScrollRectProtect>();
    // Of the motion helpers only these three are listed: they are MonoBehaviours that sit on an
    // object, whereas Anim, TweenHelper and TweenExtend consist of static functions.
    r.Register<ButtonScaleAnim>();
    r.Register<TweenScale>();
    r.Register<AnimMoveUp>();
    r.Register<WorldUIBindPos>();
    r.Register<WorldUIBindTransform>();
    r.Register<MultiStepProgressBar>();
    r.Register<StepProgressBar>();
    r.Register<ProgressPositionSetter>();
    r.Register<RaycastArea>();
    r.Register<FollowTarget>();
    r.Register<ButtonClickCooling>();
    r.Register<CoolDownButton>();
    r.Register<ExButton>();
    r.Register<PressAndHoldButton>();
    r.Register<FakeShowHide>();
    r.Register<ProgressDotFollow>();
    r.Register<UIContentScaler>();
    r.Register<ButtonSoundCompo>();
    r.Register<PopButton>();
    r.Register<SoundButton>();
    r.Register<ToggleExtend>();
    r.Register<AutoDisableBehaviour>();
    r.Register<RectTransformModify>();
    r.Register<SizeAdjuster>();
    r.Register<TextCountChanger>();
    r.Register<UIMeshModify>();
    r.Register<AlphaGradient>();
    r.Register<AsyncTexture>();
    r.Register<PositionAdjuster>();
    r.Register<TestMeshEffect>();
    r.Register<AutoTranslateImage>();
    r.Register<ParticleUISortingAdapter>();
    r.Register<PosRendererSorter>();
    r.Register<EffectMask>();
    r.Register<MyMask>();
    r.Register<InfinityBaseItem>();
    r.Register<InfinityScrollView2>();
    r.Register<InfinityScrollView>();
    r.Register<GridItem>();
    r.Register<InfinityExampleManager>();
    RegisterTextureKind();
    // The lambda asks for FloatMessage::S() when a message is shown, not now, so registering does
    // not itself need the instance.
    UIServices::SetFloatMessage([](const std::string& text) { FloatMessage::S().ShowMsg(text); });
}

}  // namespace vantor
