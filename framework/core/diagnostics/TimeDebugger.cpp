/*
 * Times named steps with nested stopwatches and logs the slow ones. Begin pushes on the running
 * stack, End moves the top item to the finished list, and Dump reads only that list. Finished
 * items therefore stand in the order they ended, inner steps before the outer ones.
 */
#include "framework/core/diagnostics/TimeDebugger.h"

#include "engine/time/WallClock.h"
#include "framework/core/text/Format.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {
int64_t NowTicks() { return engine::WallClock::Now().Ticks(); }
}  // namespace

TimeDebugger& TimeDebugger::S() {
    static TimeDebugger* total = new TimeDebugger("Total");  // lives for the whole run
    return *total;
}

std::shared_ptr<TimeDebugger::TimeItem> TimeDebugger::Begin(std::string name) {
    auto item = std::make_shared<TimeItem>();
    item->name = std::move(name);
    item->beginTime = NowTicks();
    m_BeginTimeLists.push_back(item);
    // The caller shares this object with the lists, so it can read the times after End, and the
    // item outlives a Reset.
    return item;
}

void TimeDebugger::End() {
    if (m_BeginTimeLists.empty()) return;
    // After Begin A and Begin B, the first End closes B.
    auto item = m_BeginTimeLists.back();
    m_BeginTimeLists.pop_back();
    m_EndTimeLists.push_back(item);
    item->endTime = NowTicks();
}

void TimeDebugger::Reset() {
    m_BeginTimeLists.clear();
    m_EndTimeLists.clear();
}

void TimeDebugger::Dump(int64_t min) {
    if (!SHOW_LOG) return;
    std::string text = "Begin Dump Time Debugger :" + m_Name + "\n\n";
    for (const auto& item : m_EndTimeLists) {
        // Strictly greater, in whole milliseconds: 25,000 ticks count as 2 ms, so a min of 2
        // leaves the item out.
        if (item->passTime() > min)
            text += Format("#      {2}: [PassTime:{0}, PassTicks:{1}]", item->passTime(), item->passTicks(), item->name) +
                    "\n";
    }
    text += "\nEnd Dump Time Debugger :" + m_Name;
    Log::w(text);
}

}  // namespace vantor
