#pragma once
// Named begin/end stopwatches for finding slow steps, with a dump of the finished ones to the
// log. Main thread only. Times come from the local wall clock (engine::WallClock), in 100-ns
// ticks, so tests can move the clock instead of waiting.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vantor {

class TimeDebugger {
public:
    // Whether Dump writes anything at all.
    static inline bool SHOW_LOG = true;

    struct TimeItem {
        std::string name;
        int64_t beginTime = 0;  // ticks
        int64_t endTime = 0;    // ticks
        int64_t passTicks() const { return endTime - beginTime; }
        // Milliseconds, integer division of the ticks.
        int64_t passTime() const { return passTicks() / 10000; }
    };

    explicit TimeDebugger(std::string name) : m_Name(std::move(name)) {}

    // The shared debugger named "Total".
    static TimeDebugger& S();

    const std::string& name() const { return m_Name; }

    // Starts a stopwatch and pushes it on the running stack.
    std::shared_ptr<TimeItem> Begin(std::string name);
    // Stops the most recently begun stopwatch; nothing when none runs.
    void End();
    // Forgets every running and finished stopwatch.
    void Reset();
    // Writes, as one warning, every finished stopwatch that took more than `min` milliseconds.
    void Dump(int64_t min);

    const std::vector<std::shared_ptr<TimeItem>>& running() const { return m_BeginTimeLists; }
    const std::vector<std::shared_ptr<TimeItem>>& finished() const { return m_EndTimeLists; }

private:
    std::string m_Name;
    std::vector<std::shared_ptr<TimeItem>> m_BeginTimeLists;
    std::vector<std::shared_ptr<TimeItem>> m_EndTimeLists;
};

}  // namespace vantor
