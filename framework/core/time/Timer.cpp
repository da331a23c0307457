/*
 * Runs delayed and repeating callbacks from three min-heaps ordered by due time, one per clock.
 * Posting sets up a pooled item under a new id in a shared map and inserts it, due at the last
 * read clock value plus its delay. Update reads the clocks, then takes the due items off each
 * heap, calls them and reinserts or recycles them. Cancelling finds the item through the map and
 * only marks it; it leaves its heap once it reaches the top.
 */
#include "framework/core/time/Timer.h"

#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "framework/core/base/ERunner.h"
#include "framework/core/events/EventID.h"
#include "framework/core/events/EventSystem.h"
#include "framework/core/text/Log.h"

namespace vantor {

namespace {
constexpr int kHeapSize = 64;
}

// ---- TimeItem ------------------------------------------------------------------------------

std::unordered_map<int, Timer::TimeItem*>& Timer::TimeItem::Map() {
    // Never destroyed: items may be released while statics are being torn down.
    static auto* map = new std::unordered_map<int, TimeItem*>();
    return *map;
}

Timer::TimeItem* Timer::TimeItem::Allocate(Run<int> callback, float delayTime, int repeatCount) {
    TimeItem* item = ObjectPool<TimeItem>::S().Allocate();
    if (item == nullptr) item = new TimeItem();  // the pool has no creation cap; never expected
    item->Set(std::move(callback), delayTime, repeatCount);
    return item;
}

Timer::TimeItem* Timer::TimeItem::GetTimeItemByID(int id) {
    auto& map = Map();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

void Timer::TimeItem::Set(Run<int> callback, float delayTime, int repeatCount) {
    m_CallbackTick = 0;
    m_Callback = std::move(callback);
    m_DelayTime = delayTime;
    m_RepeatCount = repeatCount;
    ReleaseID();
    // Counting starts from 0, so the first id is 1, and -1 stays free to mean that the item holds
    // no id.
    m_ID = ++s_NextID;
    Map()[m_ID] = this;
}

void Timer::TimeItem::Cancel() {
    if (!m_IsEnable) return;
    m_IsEnable = false;
    // The callback goes now, while the item itself stays in its heap until Process finds it on
    // top.
    m_Callback.Clear();
}

void Timer::TimeItem::OnTimeTick() {
    if (m_Callback) {
        ++m_CallbackTick;
        ERunner::Run(m_Callback, m_CallbackTick);  // a failure is logged; the schedule stands
    }
    // A negative count is left alone, so NeedRepeat stays true. A count of 3 goes 2, 1, 0 over
    // three firings; a count of 0 stays 0, so that item fires once.
    if (m_RepeatCount > 0) --m_RepeatCount;
}

void Timer::TimeItem::ReleaseID() {
    if (m_ID < 0) return;
    auto& map = Map();
    auto it = map.find(m_ID);
    if (it != map.end() && it->second == this) map.erase(it);
    m_ID = -1;
}

void Timer::TimeItem::OnCacheReset() {
    m_Callback.Clear();
    m_CallbackTick = 0;
    m_HeapIndex = 0;
    // Set does not touch this flag. Without the line a cancelled item would come back disabled,
    // and Process would drop its next use unfired.
    m_IsEnable = true;
    ReleaseID();
}

void Timer::TimeItem::Recycle2Cache() {
    // An item flagged as cached is left alone, so a second call does not hand it to the pool
    // again.
    if (m_IsCache) return;
    if (!ObjectPool<TimeItem>::S().Recycle(this)) {
        // The map must forget the item before it is deleted, or a later Cancel with this id would
        // follow a dangling pointer.
        ReleaseID();
        delete this;
    }
}

// ---- Timer ---------------------------------------------------------------------------------

Timer::Timer()
    : m_UnScaleTimeHeap(kHeapSize, eBinaryHeapSortMode::kMin),
      m_ScaleTimeHeap(kHeapSize, eBinaryHeapSortMode::kMin),
      m_UnStopTimeHeap(kHeapSize, eBinaryHeapSortMode::kMin) {}

Timer::~Timer() {
    // Pending items go back to the pool, so that their ids are released with the timer.
    Drain(m_UnScaleTimeHeap);
    Drain(m_ScaleTimeHeap);
    Drain(m_UnStopTimeHeap);
}

void Timer::Drain(BinaryHeap<TimeItem>& heap) {
    while (TimeItem* item = heap.Pop()) item->Recycle2Cache();
}

void Timer::OnSingletonInit() {
    // The order matters. The day check is an ordinary item in the unscaled heap, so a reset after
    // posting would drop it. The clocks start at -1, so posting before reading them would make the
    // check due at 59 instead of 60 s from now.
    ResetMgr();
    ReadClocks();
    m_LastDate = engine::WallClock::Now().Date();
    Post2Really(Run<int>(this, &Timer::OnDayCheck), kDayCheckInterval, -1);
}

void Timer::ReadClocks() {
    m_CurrentUnScaleTime = engine::Time::unscaledTime();
    m_CurrentScaleTime = engine::Time::time();
    m_CurrentUnStopTime = engine::Time::realtimeSinceStartup();
}

void Timer::StartMgr() { ReadClocks(); }

void Timer::ResetMgr() {
    Drain(m_UnScaleTimeHeap);
    Drain(m_ScaleTimeHeap);
    Drain(m_UnStopTimeHeap);
}

int Timer::pendingCount() const {
    return m_UnScaleTimeHeap.count() + m_ScaleTimeHeap.count() + m_UnStopTimeHeap.count();
}

int Timer::Post(BinaryHeap<TimeItem>& heap, float now, Run<int> callback, float delay, int repeat) {
    TimeItem* item = TimeItem::Allocate(std::move(callback), delay, repeat);
    item->set_sortScore(now + delay);
    heap.Insert(item);
    return item->id();
}

int Timer::Post2Really(Run<int> callback, float delay, int repeat) {
    return Post(m_UnScaleTimeHeap, m_CurrentUnScaleTime, std::move(callback), delay, repeat);
}

int Timer::Post2Really(Run<int> callback, const engine::DateTime& toTime) {
    // A target 0.5 s ahead gives delay 0.5. One 0.4 s ago gives 0 without a warning, and one 3 s
    // ago gives 0 with it.
    const int64_t diff = (toTime - engine::WallClock::Now()).Ticks();
    float delay = 0;
    if (diff <= -engine::TimeSpan::TicksPerSecond) {
        Log::w("Timer Set Pass Time...");
    } else if (diff > 0) {
        // Kept to the fraction of a second: dropping it would fire up to a second early.
        delay = static_cast<float>(static_cast<double>(diff) / static_cast<double>(engine::TimeSpan::TicksPerSecond));
    }
    return Post2Really(std::move(callback), delay, 1);
}

int Timer::Post2Scale(Run<int> callback, float delay, int repeat) {
    return Post(m_ScaleTimeHeap, m_CurrentScaleTime, std::move(callback), delay, repeat);
}

int Timer::Post2UnStop(Run<int> callback, float delay, int repeat) {
    return Post(m_UnStopTimeHeap, m_CurrentUnStopTime, std::move(callback), delay, repeat);
}

bool Timer::Cancel(int id) {
    TimeItem* item = TimeItem::GetTimeItemByID(id);
    if (item == nullptr) return false;
    item->Cancel();
    return true;
}

void Timer::Update() {
    // Read once before the queues are handled, so posts made from callbacks in this update are
    // measured from the same values.
    ReadClocks();
    Process(m_UnScaleTimeHeap, m_CurrentUnScaleTime);
    Process(m_ScaleTimeHeap, m_CurrentScaleTime);
    Process(m_UnStopTimeHeap, m_CurrentUnStopTime);
}

void Timer::Process(BinaryHeap<TimeItem>& heap, float now) {
    while (TimeItem* item = heap.Top()) {
        // Cancelled items are removed as soon as they are on top, whether due or not.
        if (!item->isEnable()) {
            heap.Pop();
            item->Recycle2Cache();
            continue;
        }
        // The top has the smallest due time, so nothing below it is due either. As the test is
        // strict, an item reinserted below with delay 0 is due exactly at now and waits for a
        // later update instead of looping here.
        if (!(item->sortScore() < now)) return;
        // Taken off before the call: the callback may post, which can change the top, or reset the
        // queues, which would otherwise recycle the item while it is firing.
        heap.Pop();
        item->OnTimeTick();
        // Enabled is tested again because the callback may have cancelled its own item.
        if (item->isEnable() && item->NeedRepeat()) {
            // The next due time counts from now, not from the old due time. With a delay of 2, an
            // item due at 12 and handled at 12.3 is next due at 14.3.
            item->set_sortScore(now + item->DelayTime());
            heap.Insert(item);
        } else {
            item->Recycle2Cache();
        }
    }
}

void Timer::OnDayCheck(int) {
    const engine::DateTime today = engine::WallClock::Now().Date();
    if (today == m_LastDate) return;
    // Stored before sending, so one change of date is announced once. A clock set back to an
    // earlier day counts as a change too.
    m_LastDate = today;
    EventSystem::S().Send(EngineEventID::OnDateUpdate);
}

// ---- TimerHelper ---------------------------------------------------------------------------

void TimerHelper::Add(int item) {
    if (m_TimeItemList.capacity() == 0) m_TimeItemList.reserve(2);
    m_TimeItemList.push_back(item);
}

void TimerHelper::Clear() {
    Timer* timer = Timer::S();
    // An id whose item has already fired for the last time is no longer in the map, so Cancel just
    // returns false for it. Without a timer the ids are simply forgotten.
    for (auto it = m_TimeItemList.rbegin(); it != m_TimeItemList.rend(); ++it)
        if (timer) timer->Cancel(*it);
    m_TimeItemList.clear();
}

}  // namespace vantor
