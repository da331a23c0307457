#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct SystemEntry {
    int id;
    FramePhase phase;
    int order;
    Engine::System fn;
};
std::vector<SystemEntry>& Systems() {
    static auto* s = new std::vector<SystemEntry>();
    return *s;
}
int g_nextSystemId = 1;
bool g_quitRequested = false;

void RunPhase(FramePhase phase) {
    // Copy: a system may add or remove systems.
    std::vector<Engine::System> fns;
    for (auto& s : Systems())
        if (s.phase == phase) fns.push_back(s.fn);
    for (auto& f : fns) f();
}
}  // namespace

int Engine::AddSystem(FramePhase phase, System fn, int order) {
    const int id = g_nextSystemId++;
    auto& list = Systems();
    SystemEntry e{id, phase, order, std::move(fn)};
    auto pos = std::find_if(list.begin(), list.end(), [&](const SystemEntry& s) {
        return s.phase > phase || (s.phase == phase && s.order > order);
    });
    list.insert(pos, std::move(e));
    return id;
}

void Engine::RemoveSystem(int id) {
    auto& list = Systems();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const SystemEntry& s) { return s.id == id; }), list.end());
}

void Engine::Step(float dt) {
    Scene& scene = Scene::Get();
    CoroutineScheduler& co = CoroutineScheduler::Get();
    Time::BeginFrame(dt);
    Time::AdvanceRealtime(dt);  // only moves real time in manual mode
    RunPhase(FramePhase::EarlyUpdate);
    scene.RunStarts();
    scene.RunUpdates();
    co.RunAfterUpdate();
    RunPhase(FramePhase::PostUpdate);
    scene.RunLateUpdates();
    RunPhase(FramePhase::PreRender);
    RunPhase(FramePhase::Render);
    co.RunEndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
    scene.RunDelayedDestroys(Time::time());
    scene.RunDeferredDestroys();
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::StepSeconds(float seconds, float dt) {
    const float end = Time::unscaledTime() + seconds - dt * 0.001f;
    while (Time::unscaledTime() < end) Step(dt);
}

void Engine::RequestQuit() { g_quitRequested = true; }
bool Engine::quitRequested() { return g_quitRequested; }

void Engine::Run(int maxFrames, int targetFrameRate) {
    using Clock = std::chrono::steady_clock;
    Time::SetManualRealtime(false);
    auto last = Clock::now();
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !g_quitRequested; ++frame) {
        const int fps = targetFrameRate > 0 ? targetFrameRate : 0;
        if (fps > 0) {
            const auto next = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(next);
        }
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        Step(dt);
    }
    SendQuit();
}

void Engine::SendFocus(bool focus) { Scene::Get().NotifyFocus(focus); }
void Engine::SendPause(bool paused) { Scene::Get().NotifyPause(paused); }
void Engine::SendQuit() { Scene::Get().NotifyQuit(); }

void Engine::ResetForTests() {
    Scene::Get().Clear();
    Scene::Get().RunDeferredDestroys();
    Time::Reset();
    Time::SetManualRealtime(true);
    g_quitRequested = false;
}

}  // namespace engine
