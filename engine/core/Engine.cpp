/*
 * Drives the frame. Systems sit in one list sorted by phase and order. Step runs each phase's
 * share of that list between the calls to the scene and the coroutine scheduler, and StepFrames,
 * StepSeconds and Run are loops around Step. The list and the test resets are unlocked global
 * state, so calls that change them must not overlap with a running frame on another thread.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
struct SystemEntry {
    int id;
    FramePhase phase;
    int order;
    Engine::System fn;
};
// Copy-on-write: a change makes a new list, so a phase walks the list it started with even when
// a system adds or removes systems, and a frame copies nothing.
using SystemList = std::vector<SystemEntry>;
// Allocated on first use and not freed, so the list can be used from static initialisers and while
// the program exits.
std::shared_ptr<const SystemList>& Systems() {
    static auto* s = new std::shared_ptr<const SystemList>(std::make_shared<SystemList>());
    return *s;
}
// Ids count up and are not reused, so a stale id removes nothing.
int g_nextSystemId = 1;

std::vector<std::function<void()>>& TestResets() {
    static auto* r = new std::vector<std::function<void()>>();
    return *r;
}

// The local shared_ptr keeps this list alive when a system replaces the current one. A system
// removed during the walk is still called if its turn is yet to come, so whatever it captures must
// last until the phase ends.
void RunPhase(FramePhase phase) {
    const std::shared_ptr<const SystemList> list = Systems();
    for (const auto& s : *list)
        if (s.phase == phase) s.fn();
}
}  // namespace

// The new entry goes before the first one that sorts after it. With orders 0, 0, 10 in a phase,
// another 0 lands at index 2, behind its equals, which keeps registration order.
int Engine::AddSystem(FramePhase phase, System fn, int order) {
    const int id = g_nextSystemId++;
    auto list = std::make_shared<SystemList>(*Systems());
    SystemEntry e{id, phase, order, std::move(fn)};
    auto pos = std::find_if(list->begin(), list->end(), [&](const SystemEntry& s) {
        return s.phase > phase || (s.phase == phase && s.order > order);
    });
    list->insert(pos, std::move(e));
    Systems() = std::move(list);
    return id;
}

void Engine::RemoveSystem(int id) {
    auto list = std::make_shared<SystemList>(*Systems());
    list->erase(std::remove_if(list->begin(), list->end(), [&](const SystemEntry& s) { return s.id == id; }), list->end());
    Systems() = std::move(list);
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
    // The slack of a thousandth of a step absorbs float rounding. For 1 second at 0.25 the end
    // lies 0.99975 ahead, so four steps suffice even if their sum falls a hair short of 1.
    const float end = Time::unscaledTime() + seconds - dt * 0.001f;
    while (Time::unscaledTime() < end) Step(dt);
}

void Engine::Run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    Time::SetManualRealtime(false);
    auto last = Clock::now();
    for (int frame = 0; (maxFrames <= 0 || frame < maxFrames) && !Application::isQuitRequested(); ++frame) {
        const int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 0;
        if (fps > 0) {
            // Paced from the start of the previous frame: at 50 fps the next one starts 20 ms
            // after it. A late frame does not sleep, and the lost time is not caught up, since
            // `last` becomes the actual start.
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

void Engine::AddTestReset(std::function<void()> reset) { TestResets().push_back(std::move(reset)); }

void Engine::ResetForTests() {
    // By index: a reset may register another module's reset while it runs.
    for (std::size_t i = 0; i < TestResets().size(); ++i) TestResets()[i]();
    Scene::Get().Clear();
    Scene::Get().RunDeferredDestroys();
    Time::Reset();
    Time::SetManualRealtime(true);
    Application::ResetQuitRequest();
}

}  // namespace engine
