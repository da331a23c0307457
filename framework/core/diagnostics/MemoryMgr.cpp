/*
 * Turns memory and resource counters into read-out lines and over-limit alarms, and measures the
 * frame rate. Update and MonitorMemorySize both get their figures from ReadMemory, which asks the
 * installed probe or else the default one. The alarm states are static and carry over from one
 * check to the next, which is how an alarm is logged once per excursion. ShowFps works on its own:
 * it counts frames in Update and publishes a new rate after each interval.
 */
#include "framework/core/diagnostics/MemoryMgr.h"

#include <malloc.h>

#include "engine/base/PlatformLog.h"
#include "engine/time/Time.h"
#include "framework/core/text/Format.h"
#include "framework/core/text/Log.h"
#include "framework/core/base/ResLoaderService.h"

namespace vantor {

namespace {

// A function-local static is built on first use, so a probe can be installed even during static
// initialisation.
std::function<MemoryMgr::MemoryFigures()>& ProbeSlot() {
    static std::function<MemoryMgr::MemoryFigures()> p;
    return p;
}

MemoryMgr::MemoryFigures DefaultProbe() {
    MemoryMgr::MemoryFigures f;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // On other C libraries, or older glibc, this block is left out and all figures stay 0.
    const struct mallinfo2 mi = ::mallinfo2();
    f.reservedBytes = static_cast<int64_t>(mi.arena + mi.hblkhd);
    // Mapped blocks count as reserved and as in use. With an arena of 40 MB, 25 MB of it used, and
    // 10 MB mapped, reserved is 50 MB and allocated 35 MB.
    f.allocatedBytes = static_cast<int64_t>(mi.uordblks + mi.hblkhd);
#endif
    f.heapSizeBytes = f.reservedBytes;
    f.heapUsedBytes = f.allocatedBytes;
    return f;
}

}  // namespace

void MemoryMgr::SetMemoryProbe(std::function<MemoryFigures()> probe) { ProbeSlot() = std::move(probe); }

MemoryMgr::MemoryFigures MemoryMgr::ReadMemory() {
    if (const auto& p = ProbeSlot()) return p();
    return DefaultProbe();
}

void MemoryMgr::Init() { Log::i("InitMrmoryMgr"); }

void MemoryMgr::ResetStates() {
    // Clearing the second flag of each pair re-arms its alarm, so the next check over the limit
    // logs again.
    s_isFreeMemory = s_isFreeMemory2 = s_isFreeHeapMemory = s_isFreeHeapMemory2 = false;
}

void MemoryMgr::Update() {
    if (!m_DisplayOnGUI) {
        m_Lines.clear();
        return;
    }
    const MemoryFigures m = ReadMemory();
    const ResLoaderService::Counters c = ResLoaderService::counters();
    m_Lines = {
        Format("Reserved：{0}M, TotalAllocated:{1}M", ByteToM(m.reservedBytes), ByteToM(m.allocatedBytes)),
        Format("Heap：{0}M, HeadUsed:{1}M", ByteToM(m.heapSizeBytes), ByteToM(m.heapUsedBytes)),
        Format("ResLoader:{0}, Res:{1}, AB:{2}", c.activeResLoaderCount, c.totalResCount, c.activeAssetBundleCount),
    };
}

void MemoryMgr::MonitorMemorySize() {
    const MemoryFigures m = ReadMemory();
    const float reserved = ByteToM(m.reservedBytes);
    const float allocated = ByteToM(m.allocatedBytes);
    const float heapUsed = ByteToM(m.heapUsedBytes);

    // Total: warn over 70 % of the limit; alarm once when the reserved total passes the limit,
    // again only after it has come back under it.
    s_isFreeMemory = reserved > m_MaxMemoryUse * 0.7f;
    // With the default limit of 170 the threshold is about 119: 110 clears both flags, 130 sets
    // only the first, 175 logs once, and dropping to 150 re-arms the alarm. Exactly 170 is not yet
    // over.
    if (!s_isFreeMemory) {
        s_isFreeMemory2 = false;
    } else if (reserved > static_cast<float>(m_MaxMemoryUse)) {
        if (!s_isFreeMemory2) {
            s_isFreeMemory2 = true;
            engine::PlatformLog::Error(Format("总内存超标告警 ！当前总内存使用量： {0}M", allocated));
        }
    } else {
        s_isFreeMemory2 = false;
    }

    // Heap: the same on the used heap.
    s_isFreeHeapMemory = heapUsed > m_MaxHeapMemoryUse * 0.7f;
    if (!s_isFreeHeapMemory) {
        s_isFreeHeapMemory2 = false;
        // Leaves the whole method, which works only because the heap check comes last; a check
        // added below would be skipped.
        return;
    }
    if (heapUsed > static_cast<float>(m_MaxHeapMemoryUse)) {
        if (!s_isFreeHeapMemory2) {
            s_isFreeHeapMemory2 = true;
            engine::PlatformLog::Error(Format("堆内存超标告警 ！当前堆内存使用量： {0}M", heapUsed));
        }
    } else {
        s_isFreeHeapMemory2 = false;
    }
}

void ShowFps::Start() {
    f_LastInterval = engine::Time::realtimeSinceStartup();
    i_Frames = 0;
    myStyle = TextStyle{};
}

void ShowFps::Update() {
    ++i_Frames;
    const float now = engine::Time::realtimeSinceStartup();
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time that really passed, not by the nominal interval: 26 frames in 0.52 s
        // give 50. Until the first interval ends the rate reads 0.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
    }
}

}  // namespace vantor
