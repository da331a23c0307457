#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInternal.h"

namespace engine {

namespace {
unsigned g_layoutVersion = 1;
unsigned g_drawVersion = 1;
bool g_installed = false;
bool g_refreshing = false;
uidetail::ScreenState g_lastScreen;
}  // namespace

void UiSystem::MarkLayoutChanged() {
    ++g_layoutVersion;
    ++g_drawVersion;
}

void UiSystem::MarkDrawChanged() { ++g_drawVersion; }
unsigned UiSystem::layoutVersion() { return g_layoutVersion; }
unsigned UiSystem::drawVersion() { return g_drawVersion; }

void UiSystem::Install() {
    if (g_installed) return;
    g_installed = true;
    // Input comes after resource and web completions (orders -100 and -90), before behaviours.
    Engine::AddSystem(FramePhase::EarlyUpdate, [] {
        Input::BeginFrame();
        EventSystem::Process();
    }, -50);
    Engine::AddSystem(FramePhase::PreRender, [] { UiSystem::Refresh(); }, 0);
    Engine::AddSystem(FramePhase::Render, [] { DrawList::Current(); }, 0);
    Engine::AddTestReset([] { UiSystem::ResetForTests(); });
}

void UiSystem::Refresh() {
    if (g_refreshing) return;
    g_refreshing = true;
    const uidetail::ScreenState screen = uidetail::CurrentScreen();
    if (!(screen == g_lastScreen)) {
        g_lastScreen = screen;
        MarkLayoutChanged();
    }
    uidetail::CheckUnobservedChanges();
    uidetail::PlaceRootCanvases();
    uidetail::RunAutomaticLayout(false);
    g_refreshing = false;
}

void UiSystem::ResetForTests() {
    Input::Reset();
    EventSystem::Reset();
    uidetail::ResetRenderCache();
    g_lastScreen = {};
    MarkLayoutChanged();
}

void RegisterUiComponents() {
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
