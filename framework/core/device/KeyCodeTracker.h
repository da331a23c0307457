#pragma once
// Key input at the edge of the engine.
//
// KeyCodeTracker turns presses of the back key (Escape) into the event BackKeyDown (1000007)
// on the global bus, with a KeyCodeEventInfo* as the only argument; a listener that handles
// the press (the UI manager, offering it to its panels) calls Process() on it. A press nobody
// handles becomes the pending first press and runs the default listener; a second unhandled
// press within 2 seconds of real time quits the application, a later one starts over.
//
// KeyboardInputter watches chosen keys: a callback when a key goes down, one every further
// frame while it is held, one in the frame it is let go.
//
// Both are plain objects: their owner calls LateUpdate once per frame, after the frame's input
// has been read. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "framework/core/base/Run.h"

namespace vantor {

class KeyCodeEventInfo {
public:
    void Process() { m_IsProcess = true; }
    bool IsProcess() const { return m_IsProcess; }
    void Reset() { m_IsProcess = false; }

private:
    bool m_IsProcess = false;
};

class KeyCodeTracker {
public:
    // How long a first press waits for the second one, in seconds of real time.
    static constexpr float kQuitWindow = 2.0f;

    void SetDefaultProcessListener(Run<> l) { m_DefaultProcessListener = std::move(l); }
    // Handles the back key when it went down in this frame.
    void LateUpdate();
    // Handles one press of the back key.
    void ProcessKeyDown();

    bool hasPendingPress() const { return m_CurPressKeyRecord.has_value(); }

private:
    struct PressKeyRecord {
        float m_PressTime = 0;
        bool canActionTime() const;
    };
    std::optional<PressKeyRecord> m_CurPressKeyRecord;
    KeyCodeEventInfo m_BackKeyDownInfo;
    Run<> m_DefaultProcessListener;
};

class IInputter {
public:
    virtual ~IInputter() = default;
    virtual bool isEnabled() const = 0;
    virtual void set_isEnabled(bool enabled) = 0;
    virtual void RegisterKeyCodeMonitor(engine::KeyCode code, Run<> begin, Run<> end, Run<> press) = 0;
    virtual void Release() = 0;
    virtual void LateUpdate() = 0;
};

class KeyboardInputter : public IInputter {
public:
    bool isEnabled() const override { return m_IsEnable; }
    void set_isEnabled(bool enabled) override { m_IsEnable = enabled; }
    // Several watchers of one key may coexist; each gets its own callbacks.
    void RegisterKeyCodeMonitor(engine::KeyCode code, Run<> begin, Run<> end, Run<> press) override;
    void Release() override { m_MonitorList.reset(); }
    // Checks every watcher, the last registered first; nothing while disabled.
    void LateUpdate() override;

private:
    struct KeyCodeMonitor {
        Run<> m_BeginDelegate;
        Run<> m_EndDelegate;
        Run<> m_PrecessingDelegate;
        bool m_IsPrecessing = false;
        engine::KeyCode m_KeyCode = engine::KeyCode::None;
        void LateUpdate();
    };
    std::unique_ptr<std::vector<KeyCodeMonitor>> m_MonitorList;
    bool m_IsEnable = true;
};

}  // namespace vantor
