#pragma once
// The framework's scheduler of delayed and repeating callbacks, on three clocks:
//   Post2Really  unscaled game time (runs while the game is slowed or stopped by the time scale)
//   Post2Scale   scaled game time (stands still at time scale 0)
//   Post2UnStop  real time since start-up
//
//     int id = Timer::S()->Post2Really([](int n) { ... }, 2.0f, 3);   // after 2, 4 and 6 s
//     Timer::S()->Cancel(id);
//
// The callback gets how many times its item has fired, this call included (1 the first time).
// A repeat count of 0 or 1 fires once, n > 1 fires n times, a negative count until cancelled.
// Ids count up from 1 and are never reused; a repeating item keeps its id, and the id is released
// when the item fires for the last time or, once cancelled, reaches the top of its queue.
//
// Per frame, the timer reads the three clocks and handles the unscaled, the scaled and then the
// real-time queue, firing only items whose due time is strictly earlier than the clock just read.
// Due times are measured from the clock value of the last update (not from the moment of the
// call), so an item posted with delay 0 fires in the first update in which its clock has moved
// on. A callback that throws is logged; its item keeps its schedule (a repeating item fires
// again, a one-shot is released) and the other items are not held up.
//
// The timer also watches the local calendar date: a check every 60 s of unscaled time sends
// OnDateUpdate (1000008) on the global bus when the date differs from the last check.
//
// A component singleton on "[Tools]/Timer", updated in the behaviour update walk. Main thread
// only; posting and cancelling from inside a callback are allowed.
#include <unordered_map>
#include <vector>

#include "engine/time/DateTime.h"
#include "framework/core/collections/BinaryHeap.h"
#include "framework/core/scene/MonoSingleton.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/base/Run.h"

namespace vantor {

class Timer : public TMonoSingleton<Timer> {
public:
    static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/Timer"};
    static constexpr float kDayCheckInterval = 60.0f;

    // One pending callback, pooled (ObjectPool<TimeItem>) and placed in one of the heaps.
    class TimeItem final : public IBinaryHeapElement, public ICacheAble, public ICacheType {
    public:
        // Takes an item from the pool and sets it up under a new id.
        static TimeItem* Allocate(Run<int> callback, float delayTime, int repeatCount);
        // The item holding `id`, or null.
        static TimeItem* GetTimeItemByID(int id);

        void Set(Run<int> callback, float delayTime, int repeatCount);
        // When enabled: disables the item and drops its callback.
        void Cancel();
        // Fires once: counts the firing, calls the callback (guarded) and uses up one repetition.
        void OnTimeTick();
        bool NeedRepeat() const { return m_RepeatCount != 0; }
        float DelayTime() const { return m_DelayTime; }
        void RebuildHeap(BinaryHeap<TimeItem>& heap) { heap.RebuildAtIndex(m_HeapIndex); }

        int id() const { return m_ID; }
        const Run<int>& callback() const { return m_Callback; }
        bool isEnable() const { return m_IsEnable; }
        int heapIndex() const { return m_HeapIndex; }
        float sortScore() const override { return m_SortScore; }
        void set_sortScore(float s) { m_SortScore = s; }
        void set_heapIndex(int index) override { m_HeapIndex = index; }

        // Pooling: back to the blank state and the id released; Recycle2Cache returns the item
        // to its pool (or deletes it when the pool refuses).
        void OnCacheReset() override;
        bool cacheFlag() const override { return m_IsCache; }
        void set_cacheFlag(bool value) override { m_IsCache = value; }
        void Recycle2Cache() override;

    private:
        void ReleaseID();
        static std::unordered_map<int, TimeItem*>& Map();
        static inline int s_NextID = 0;  // last id handed out

        float m_DelayTime = 0;
        bool m_IsEnable = true;
        int m_RepeatCount = 0;
        float m_SortScore = 0;
        Run<int> m_Callback;
        int m_CallbackTick = 0;
        int m_HeapIndex = 0;
        bool m_IsCache = false;
        int m_ID = -1;
    };

    Timer();
    ~Timer() override;

    void OnSingletonInit() override;

    int Post2Really(Run<int> callback, float delay, int repeat = 1);
    // Once, at the local date and time `toTime` (on the local clock, to the fraction of a
    // second). A time one second or more in the past writes "Timer Set Pass Time..."; any time in
    // the past gives delay 0.
    int Post2Really(Run<int> callback, const engine::DateTime& toTime);
    int Post2Scale(Run<int> callback, float delay, int repeat = 1);
    int Post2UnStop(Run<int> callback, float delay, int repeat = 1);

    // True when an item with this id exists (pending, or cancelled and not yet removed).
    bool Cancel(int id);

    float currentScaleTime() const { return m_CurrentScaleTime; }
    float currentUnScaleTime() const { return m_CurrentUnScaleTime; }
    float currentUnStopTime() const { return m_CurrentUnStopTime; }
    int pendingCount() const;

    // Empties the three queues; the dropped items never fire and their ids are released.
    void ResetMgr();
    // Reads the three clocks again.
    void StartMgr();
    void Dump() {}

    // The per-frame step (public so that tools and benchmarks can drive it).
    void Update() override;

private:
    int Post(BinaryHeap<TimeItem>& heap, float now, Run<int> callback, float delay, int repeat);
    void Process(BinaryHeap<TimeItem>& heap, float now);
    void ReadClocks();
    void OnDayCheck(int count);
    static void Drain(BinaryHeap<TimeItem>& heap);

    BinaryHeap<TimeItem> m_UnScaleTimeHeap;
    BinaryHeap<TimeItem> m_ScaleTimeHeap;
    BinaryHeap<TimeItem> m_UnStopTimeHeap;
    float m_CurrentUnScaleTime = -1;
    float m_CurrentScaleTime = -1;
    float m_CurrentUnStopTime = -1;
    // The local calendar date of the last day check; whole dates are compared, so the same day
    // of another year counts as a change.
    engine::DateTime m_LastDate;
};

// An owner-side list of timer ids, cancelled together.
class TimerHelper {
public:
    void Add(int item);
    // Cancels every recorded id, last recorded first, and empties the list.
    void Clear();

private:
    std::vector<int> m_TimeItemList;
};

}  // namespace vantor
