#include "framework/ui/UIComponents.h"

#include "engine/core/Template.h"
#include "framework/core/UIServices.h"
#include "framework/ui/AbstractPage.h"
#include "framework/ui/FloatMessage.h"
#include "framework/ui/MsgBox.h"
#include "framework/ui/SortingOrderObserver.h"
#include "framework/ui/Transition.h"
#include "framework/ui/UIRoot.h"

namespace vantor {

void RegisterUIComponents() {
    auto& r = engine::ComponentRegistry::Get();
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
    UIServices::SetFloatMessage([](const std::string& text) { FloatMessage::S().ShowMsg(text); });
}

}  // namespace vantor
