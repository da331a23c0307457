#pragma once
// Developer read-outs: MemoryMgr shows memory and resource counters and can raise over-limit
// alarms; ShowFps measures the frame rate. Both exist only when a scene or a caller creates
// them (MemoryMgr::S(), ShowFps::S()).
//
// There is no immediate-mode GUI here: MemoryMgr computes its three text lines every frame
// (lines()) for whatever overlay draws them, and ShowFps exposes the measured rate and the text
// style it is meant to be drawn with.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/core/scene/MonoSingleton.h"

namespace vantor {

class MemoryMgr : public TMonoSingleton<MemoryMgr> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[App]/MemoryMgr"};

    // Memory figures in bytes. The default probe reads the process's allocator (reserved:
    // the heap's arenas plus mapped blocks; allocated: the bytes in use) and uses the same
    // figures for the heap, which is the only managed memory a native program has.
    struct MemoryFigures {
        int64_t reservedBytes = 0;
        int64_t allocatedBytes = 0;
        int64_t heapSizeBytes = 0;
        int64_t heapUsedBytes = 0;
    };
    static void SetMemoryProbe(std::function<MemoryFigures()> probe);  // empty: the default
    static MemoryFigures ReadMemory();

    int m_MaxMemoryUse = 170;     // MB
    int m_MaxHeapMemoryUse = 50;  // MB
    bool m_DisplayOnGUI = true;

    void Init();
    static float ByteToM(int64_t bytes) { return static_cast<float>(static_cast<double>(bytes) / 1048576.0); }

    // The over-limit check (not run by the per-frame work).
    void MonitorMemorySize();

    // The read-out lines of the last frame; empty while the display is off.
    const std::vector<std::string>& lines() const { return m_Lines; }

    // Warning (over 70 % of the limit) and alarm (over the limit) states.
    static bool isFreeMemory() { return s_isFreeMemory; }
    static bool isFreeMemory2() { return s_isFreeMemory2; }
    static bool isFreeHeapMemory() { return s_isFreeHeapMemory; }
    static bool isFreeHeapMemory2() { return s_isFreeHeapMemory2; }
    static void ResetStates();

    void Update() override;

private:
    std::vector<std::string> m_Lines;
    static inline bool s_isFreeMemory = false;
    static inline bool s_isFreeMemory2 = false;
    static inline bool s_isFreeHeapMemory = false;
    static inline bool s_isFreeHeapMemory2 = false;
};

class ShowFps : public TMonoSingleton<ShowFps> {
public:
    struct TextStyle {
        int fontSize = 36;
        engine::Color color = engine::Color::white();
    };

    float f_UpdateInterval = 0.5f;  // seconds of real time between measurements

    float fps() const { return f_Fps; }
    const TextStyle& style() const { return myStyle; }

    void Update() override;

protected:
    void Start() override;

private:
    float f_LastInterval = 0;
    int i_Frames = 0;
    float f_Fps = 0;
    TextStyle myStyle;
};

}  // namespace vantor
