/*
 * Connects the UI module to the frame loop and makes its component types known to templates.
 * UiSystem owns the frame callbacks and calls through replaceable step slots; the slots for
 * pointer events and the draw list are filled here.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Template.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Repeating this is harmless: UiSystem::Install returns early after its first run, and SetStep
// overwrites a slot instead of adding to it.
void UiModule::Install() {
    UiSystem::Install();
    UiSystem::SetStep(UiSystem::Step::PointerEvents, [] { EventSystem::Process(); });
    UiSystem::SetStep(UiSystem::Step::DrawList, [] { DrawList::Current(); });
}

void RegisterUiComponents() {
    UiModule::Install();
    auto& r = ComponentRegistry::Get();
    r.Register<RectTransform>();
    r.Register<Canvas>();
    r.Register<CanvasGroup>();
    r.Register<GraphicRaycaster>();
    r.Register<Camera>();
    r.Register<Image>();
    r.Register<RawImage>();
    r.Register<Text>();
    r.Register<Shadow>();
    r.Register<Mask>();
    r.Register<Button>();
    r.Register<Toggle>();
    r.Register<ToggleGroup>();
    r.Register<Slider>();
    r.Register<ScrollRect>();
    r.Register<HorizontalLayoutGroup>();
    r.Register<VerticalLayoutGroup>();
    r.Register<GridLayoutGroup>();
    r.Register<ContentSizeFitter>();
}

}  // namespace engine
