/*
 * Connects the application shell to the framework: it hands timers to the auto-save code, turns
 * focus, pause and quit changes into events on the shared bus, and runs the handlers subscribed to
 * the per-frame update. Bus events go through Deliver, which logs what escapes a listener; update
 * handlers are copied under a lock and then passed to ERunner.
 */
#include "framework/core/app/AbstractApplicationMgr.h"

#include <exception>

#include "framework/core/serialization/DataClass.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"
#include "framework/core/time/Timer.h"

namespace vantor {

namespace {

Run<>& LanguageInit() {
    // Created on first use and never deleted, so it stays usable during static initialisation and
    // shutdown.
    static auto* init = new Run<>();
    return *init;
}

// The engine delivers notifications without a guard of its own; what a listener throws ends the
// notification here, logged, as it would end it inside the engine.
template <class F>
void Deliver(F&& send) {
    try {
        send();
    } catch (const std::exception& ex) {
        Log::e(ex);
    } catch (...) {
        Log::e("an application notification listener failed with an exception of unknown type");
    }
}

}  // namespace

void ApplicationShell::SetLanguageInit(Run<> init) { LanguageInit() = std::move(init); }

void ApplicationShell::InitLanguage() {
    if (const Run<>& init = LanguageInit()) init();
}

void ApplicationShell::InstallFrameworkSeams() {
    AutoSaveTimer::Install(
        [](float delaySeconds, int repeatCount, std::function<void(int)> callback) -> int {
            // The timer is looked up on each call and may be null; a result of 0 then means
            // nothing was scheduled.
            Timer* timer = Timer::S();
            if (timer == nullptr || !callback) return 0;
            return timer->Post2Really(Run<int>(std::move(callback)), delaySeconds, repeatCount);
        },
        [](int id) -> bool {
            Timer* timer = Timer::S();
            return timer != nullptr && timer->Cancel(id);
        });
}

void ApplicationShell::SendFocusChange(bool focusStatus) {
    // Both events share one Deliver, so an exception that escapes the first send also skips the
    // second.
    Deliver([&] {
        EventSystem& bus = EventSystem::S();
        bus.Send(EngineEventID::OnApplicationFocusChange, EventParams{focusStatus});
        bus.Send(EngineEventID::OnAfterApplicationFocusChange, EventParams{focusStatus});
    });
}

void ApplicationShell::SendPauseChange(bool pauseStatus) {
    Deliver([&] {
        EventSystem& bus = EventSystem::S();
        bus.Send(EngineEventID::OnApplicationPauseChange, EventParams{pauseStatus});
        bus.Send(EngineEventID::OnAfterApplicationPauseChange, EventParams{pauseStatus});
    });
}

void ApplicationShell::SendQuit() {
    // Set before the event goes out, so quit listeners already see the flag.
    MonoSingleton::set_isApplicationQuit(true);
    Deliver([] { EventSystem::S().Send(EngineEventID::OnApplicationQuit, EventParams{}); });
}

AppLoopMgr::UpdateEvent& AppLoopMgr::UpdateEvent::operator+=(Run<>::Handler h) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Handlers += std::move(h);
    return *this;
}

AppLoopMgr::UpdateEvent& AppLoopMgr::UpdateEvent::operator-=(const Run<>::Handler& h) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Handlers -= h;
    return *this;
}

bool AppLoopMgr::UpdateEvent::empty() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return !m_Handlers;
}

Run<> AppLoopMgr::UpdateEvent::Snapshot() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Handlers;
}

void AppLoopMgr::Update() {
    // Running from a copy means m_Lock is not held while handlers work, so one may add or remove
    // handlers without deadlocking; the change counts from the next Update.
    const Run<> handlers = onUpdate.Snapshot();
    if (handlers) ERunner::Run(handlers);
}

}  // namespace vantor
