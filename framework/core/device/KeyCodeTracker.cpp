/*
 * Polls the keyboard once per frame and turns key states into events and callbacks. The back key
 * goes to the event bus first, and only a press left unhandled there reaches the
 * press-twice-to-quit logic. Watched keys each remember whether they were down, so begin, press
 * and end follow from comparing that with the current state.
 */
#include "framework/core/device/KeyCodeTracker.h"

#include "engine/base/Application.h"
#include "engine/time/Time.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"

namespace vantor {

bool KeyCodeTracker::PressKeyRecord::canActionTime() const {
    return engine::Time::realtimeSinceStartup() - m_PressTime <= kQuitWindow;
}

void KeyCodeTracker::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ProcessKeyDown();
}

void KeyCodeTracker::ProcessKeyDown() {
    // The same info object serves every press, so a mark left by an earlier one must be cleared.
    m_BackKeyDownInfo.Reset();
    EventSystem::S().Send(EngineEventID::BackKeyDown, EventParams{&m_BackKeyDownInfo});
    // Only a Process() call made before Send returns counts. A handled press leaves a pending
    // first press untouched.
    if (m_BackKeyDownInfo.IsProcess()) return;
    if (m_CurPressKeyRecord) {
        const bool quit = m_CurPressKeyRecord->canActionTime();
        // The record is cleared either way. Presses at 10.0 and 11.5 quit; at 10.0 and 12.5 the
        // second only clears the record, without running the listener.
        m_CurPressKeyRecord.reset();
        if (quit) engine::Application::Quit();
        return;
    }
    m_CurPressKeyRecord = PressKeyRecord{engine::Time::realtimeSinceStartup()};
    if (m_DefaultProcessListener) m_DefaultProcessListener();
}

void KeyboardInputter::RegisterKeyCodeMonitor(engine::KeyCode code, Run<> begin, Run<> end, Run<> press) {
    if (!m_MonitorList) m_MonitorList = std::make_unique<std::vector<KeyCodeMonitor>>();
    KeyCodeMonitor m;
    m.m_BeginDelegate = std::move(begin);
    m.m_EndDelegate = std::move(end);
    m.m_PrecessingDelegate = std::move(press);
    m.m_KeyCode = code;
    m_MonitorList->push_back(std::move(m));
}

void KeyboardInputter::LateUpdate() {
    if (!m_IsEnable || !m_MonitorList) return;
    // By index from the end: a callback may register more watchers (they are checked from the
    // next frame on) or release them all.
    for (size_t i = m_MonitorList->size(); i-- > 0;) {
        // Checked again for each index because the previous callback may have called Release.
        if (!m_MonitorList || i >= m_MonitorList->size()) return;
        (*m_MonitorList)[i].LateUpdate();
    }
}

void KeyboardInputter::KeyCodeMonitor::LateUpdate() {
    // Each callback is called through a copy: it may register or release watchers.
    if (engine::Input::GetKey(m_KeyCode)) {
        if (!m_IsPrecessing) {
            // The flag is set before the call, since the callback may move or destroy this
            // watcher.
            m_IsPrecessing = true;
            const Run<> call = m_BeginDelegate;
            if (call) call();
        } else {
            const Run<> call = m_PrecessingDelegate;
            if (call) call();
        }
    } else if (m_IsPrecessing) {
        m_IsPrecessing = false;
        const Run<> call = m_EndDelegate;
        if (call) call();
    }
}

}  // namespace vantor
