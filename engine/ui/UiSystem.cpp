#include "engine/ui/UiSystem.h"

#include <array>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
unsigned g_layoutVersion = 1;
unsigned g_drawVersion = 1;
unsigned g_paintVersion = 1;
bool g_installed = false;
// Off only in headless runs where nothing reads the draw list (it is still built when asked).
bool g_drawEachFrame = true;
bool g_refreshing = false;

// The screen size as the last refresh saw it (to notice a change).
struct ScreenState {
    int width = 0, height = 0;
    float dpi = 0;
    bool operator==(const ScreenState&) const = default;
};
ScreenState g_lastScreen;

std::array<std::function<void()>, 5>& Steps() {
    static auto* steps = new std::array<std::function<void()>, 5>();
    return *steps;
}

void Run(UiSystem::Step step) {
    // A copy: the step may hand over another step while it runs.
    if (const std::function<void()> fn = Steps()[static_cast<std::size_t>(step)]) fn();
}

std::vector<std::function<void()>>& TestResets() {
    static auto* resets = new std::vector<std::function<void()>>();
    return *resets;
}
}  // namespace

void UiSystem::MarkLayoutChanged() {
    ++g_layoutVersion;
    ++g_drawVersion;
}

void UiSystem::MarkDrawChanged() { ++g_drawVersion; }
void UiSystem::MarkPaintChanged() { ++g_paintVersion; }
void UiSystem::SetDrawListEachFrame(bool build) { g_drawEachFrame = build; }
unsigned UiSystem::layoutVersion() { return g_layoutVersion; }
unsigned UiSystem::drawVersion() { return g_drawVersion; }
unsigned UiSystem::paintVersion() { return g_paintVersion; }

void UiSystem::SetStep(Step step, std::function<void()> fn) { Steps()[static_cast<std::size_t>(step)] = std::move(fn); }

void UiSystem::AddTestReset(std::function<void()> reset) { TestResets().push_back(std::move(reset)); }

void UiSystem::Install() {
    if (g_installed) return;
    g_installed = true;
    // Input comes after resource and web completions (orders -100 and -90), before behaviours.
    Engine::AddSystem(FramePhase::EarlyUpdate, [] {
        Input::BeginFrame();
        Run(Step::PointerEvents);
    }, -50);
    Engine::AddSystem(FramePhase::PreRender, [] { UiSystem::Refresh(); }, 0);
    Engine::AddSystem(FramePhase::Render, [] {
        if (g_drawEachFrame) Run(Step::DrawList);
    }, 0);
    Engine::AddTestReset([] { UiSystem::ResetForTests(); });
}

void UiSystem::Refresh() {
    if (g_refreshing) return;
    g_refreshing = true;
    const ScreenState screen{Screen::width, Screen::height, Screen::dpi};
    if (!(screen == g_lastScreen)) {
        g_lastScreen = screen;
        MarkLayoutChanged();
    }
    Run(Step::UnobservedChanges);
    Run(Step::CanvasPlacement);
    Run(Step::Layout);
    g_refreshing = false;
}

void UiSystem::ResetForTests() {
    Input::Reset();
    for (std::size_t i = 0; i < TestResets().size(); ++i) TestResets()[i]();
    g_lastScreen = {};
    MarkLayoutChanged();
}

}  // namespace engine
