/*
 * Drives the event bus through listeners that append their names to a shared vector, so the joined
 * names give the exact call order. Registration goes by a plain int or an enum id, and a listener
 * may register, unregister, send again, throw or reset the bus while a send is under way. The
 * later tests follow the refusals written to the log, the results of Send, and a helper that
 * records its own registrations so that it can undo them. Buses taken from the pool are handed
 * back and taken again to show that a reset leaves nothing behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/LogCapture.h"
#include "framework/core/events/EventSystem.h"

using vantor::EngineEventID;
using vantor::EventID;
using vantor::EventParams;
using vantor::EventRegisterHelper;
using vantor::EventSystem;
using vantor::OnEvent;
using testsupport::LogCapture;

namespace {

// A listener that writes its name into the shared call log and may act on the bus.
struct L {
    std::string name;
    std::vector<std::string>* calls;
    std::function<void()> action;
    // The name is written before the action runs, so a nested send appears after its caller's
    // name, and a listener that throws is still on record.
    void On(int, const EventParams&) {
        calls->push_back(name);
        if (action) action();
    }
    // Each call builds a new OnEvent from the same object and method. UnRegister is handed such a
    // fresh one, so the bus has to match by target rather than by the instance that was
    // registered.
    OnEvent ev() { return OnEvent(this, &L::On); }
};

// Runs `f` on the first call only (a listener must not replace its own action while it runs).
std::function<void()> Once(std::function<void()> f) {
    // The flag sits behind a shared_ptr because std::function copies its callable: the copies must
    // agree on whether f has run.
    auto done = std::make_shared<bool>(false);
    return [done, f] {
        // The flag is set before f is called. With a nested send inside f, the same listener comes
        // round again while f is still running, and this early return stops the recursion.
        if (*done) return;
        *done = true;
        f();
    };
}

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += x;
    return s;
}

}  // namespace

TEST(EventSystem, WalkUnderAddsAndRemovesDuringASend) {
    struct Case {
        const char* what;
        // The actions set here refer to the bus and listeners of the loop body below, so those
        // must outlive both sends.
        std::function<void(EventSystem&, L&, L&, L&, L&)> setup;  // bus, a, b, c, d (d unregistered)
        int listeners;                                           // a.. how many registered first
        const char* first;                                       // calls of the first send
        const char* second;                                      // calls of a second send
    };
    const std::vector<Case> cases = {
        {"plain order", [](EventSystem&, L&, L&, L&, L&) {}, 3, "abc", "abc"},
        {"a removes itself", [](EventSystem& bus, L& a, L&, L&, L&) { a.action = [&] { bus.UnRegister(7, a.ev()); }; }, 3, "abc", "bc"},
        {"a removes b", [](EventSystem& bus, L& a, L& b, L&, L&) { a.action = [&] { bus.UnRegister(7, b.ev()); }; }, 3, "ac", "ac"},
        {"a removes b, b last (mended)", [](EventSystem& bus, L& a, L& b, L&, L&) { a.action = [&] { bus.UnRegister(7, b.ev()); }; }, 2, "a", "a"},
        {"b removes a and c", [](EventSystem& bus, L& a, L& b, L& c, L&) {
             // When b runs, a has already been called and c has not, so only the removal of c
             // changes the first send.
             b.action = [&] { bus.UnRegister(7, a.ev()); bus.UnRegister(7, c.ev()); }; }, 3, "ab", "b"},
        {"a removes itself and b", [](EventSystem& bus, L& a, L& b, L&, L&) {
             // The walk loses its current entry and the following one at once and must still go on
             // to c.
             a.action = [&] { bus.UnRegister(7, a.ev()); bus.UnRegister(7, b.ev()); }; }, 3, "ac", "c"},
        {"only listener adds d", [](EventSystem& bus, L& a, L&, L&, L& d) { a.action = [&] { bus.Register(7, d.ev()); }; }, 1, "ad", "ad"},
        {"last listener adds d", [](EventSystem& bus, L&, L&, L& c, L& d) { c.action = [&] { bus.Register(7, d.ev()); }; }, 3, "abcd", "abcd"},
        {"a adds d then removes it", [](EventSystem& bus, L& a, L&, L&, L& d) {
             // d is gone before the walk gets to the end, so it is not called although it was
             // registered for a moment.
             a.action = [&] { bus.Register(7, d.ev()); bus.UnRegister(7, d.ev()); }; }, 2, "ab", "ab"},
        {"a moves itself to the end", [](EventSystem& bus, L& a, L&, L&, L&) {
             // An entry appended during the walk is still reached, so a runs a second time after
             // c. Without Once it would move itself on every call and the send would not end.
             a.action = Once([&] { bus.UnRegister(7, a.ev()); bus.Register(7, a.ev()); }); }, 3, "abca", "bca"},
        {"b sends again inside", [](EventSystem& bus, L&, L& b, L&, L&) {
             // The outer send calls a and b, the nested one a, b and c, then the outer one resumes
             // with c: ab + abc + c.
             b.action = Once([&] { bus.Send(7); }); }, 3, "ababcc", "abc"},
        {"nested send removes c", [](EventSystem& bus, L& a, L& b, L& c, L&) {
             // Two walks are open when c goes. The outer a starts the nested send, which calls a,
             // then b, which removes c; the outer send then continues with b and must not find c
             // either: a, ab, b.
             b.action = Once([&] { bus.UnRegister(7, c.ev()); });
             a.action = Once([&] { bus.Send(7); }); },
         3, "aabb", "ab"},
    };
    for (const auto& tc : cases) {
        EventSystem bus;
        std::vector<std::string> calls;
        // The list order here, a to c, is also the order of registration; d is only built, for the
        // cases that add it.
        L a{"a", &calls, {}}, b{"b", &calls, {}}, c{"c", &calls, {}}, d{"d", &calls, {}};
        L* all[] = {&a, &b, &c};
        for (int i = 0; i < tc.listeners; ++i) bus.Register(7, all[i]->ev());
        tc.setup(bus, a, b, c, d);
        EXPECT_TRUE(bus.Send(7));
        EXPECT_EQ(Join(calls), tc.first) << tc.what;
        calls.clear();
        // Without actions the second send shows just the list that the first one left. Clearing
        // waits until the send is over, since a std::function must not be replaced while it runs.
        a.action = b.action = c.action = d.action = nullptr;
        bus.Send(7);
        EXPECT_EQ(Join(calls), tc.second) << tc.what;
    }
}

TEST(EventSystem, DuplicatesAreRefusedWithTheKeyOrTheMemberName) {
    LogCapture log;
    EventSystem bus;
    std::vector<std::string> calls;
    L a{"a", &calls, {}};
    EXPECT_TRUE(bus.Register(5, a.ev()));
    EXPECT_FALSE(bus.Register(5, a.ev()));
    // The same listener under another key is no duplicate; only the pair of key and listener
    // counts.
    EXPECT_TRUE(bus.Register(EventID::OnCoinUpdate, a.ev()));
    EXPECT_FALSE(bus.Register(EventID::OnCoinUpdate, a.ev()));
    // The left call registers and gives true, so the right one runs, is refused and writes the
    // third log entry.
    EXPECT_FALSE(bus.Register(EngineEventID::OnApplicationQuit, a.ev()) && bus.Register(EngineEventID::OnApplicationQuit, a.ev()));
    const auto e = log.entries();
    // A stop here keeps the indexing below within the list.
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].text, "Already Register Same Event:5");
    EXPECT_EQ(e[1].text, "Already Register Same Event:OnCoinUpdate");
    EXPECT_EQ(e[2].text, "Already Register Same Event:OnApplicationQuit");
    // One call, not two: the refused registration left no second entry.
    bus.Send(5);
    EXPECT_EQ(Join(calls), "a");
    // The numbers are pinned because enum ids and plain ints are used as keys of the same bus. The
    // three enums stay apart by range: 81, 1000004 and 2000014.
    EXPECT_EQ(static_cast<int>(EventID::OnSetRightHandOpen), 81);
    EXPECT_EQ(static_cast<int>(EngineEventID::OnAfterApplicationPauseChange), 1000004);
    EXPECT_EQ(static_cast<int>(vantor::SDKEventID::OnClosedInterAds), 2000014);
}

TEST(EventSystem, SendResultsArgumentsAndExceptions) {
    EventSystem bus;
    std::vector<std::string> calls;
    L a{"a", &calls, {}}, b{"b", &calls, {}};
    EXPECT_FALSE(bus.Send(1));
    bus.Register(1, a.ev());
    bus.UnRegister(1, a.ev());
    bus.UnRegister(2, a.ev());  // unknown key: ignored
    // Removing the last listener keeps the key known, hence true, while the key that was never
    // registered gave false above.
    EXPECT_TRUE(bus.Send(1));   // registered once, now empty
    EXPECT_TRUE(calls.empty());

    bool seen = false;
    OnEvent pause = OnEvent::Bind(&seen, "pause", [&](int key, const EventParams& p) {
        // The listener receives the enum id as its int value. any_cast needs the exact type, so
        // the argument must arrive as a bool.
        seen = key == 1000003 && std::any_cast<bool>(p.at(0));
    });
    bus.Register(EngineEventID::OnApplicationPauseChange, pause);
    bus.Send(EngineEventID::OnApplicationPauseChange, {true});
    EXPECT_TRUE(seen);
    EXPECT_TRUE(EventSystem::s_EmptyParam().empty());

    // A throwing listener stops the send; the bus stays consistent afterwards.
    a.action = [&] {
        bus.UnRegister(3, b.ev());
        throw std::runtime_error("x");
    };
    bus.Register(3, a.ev());
    bus.Register(3, b.ev());
    EXPECT_THROW(bus.Send(3), std::runtime_error);
    // The removal of b made just before the throw holds, although the send was cut short.
    EXPECT_EQ(bus.ListenerCount(3), 1u);
    a.action = nullptr;
    calls.clear();
    // A further send shows that no half-finished walk remains: it starts at a and ends there.
    bus.Send(3);
    EXPECT_EQ(Join(calls), "a");

    // Recycling the bus from inside a send is safe and leaves it empty.
    a.action = [&] { bus.OnCacheReset(); };
    // The list is cleared under the running walk, which must not touch its old entries afterwards.
    bus.Send(3);
    EXPECT_EQ(bus.ListenerCount(3), 0u);
    // False here, unlike for a key emptied by UnRegister: the reset forgets the key as well.
    EXPECT_FALSE(bus.Send(3));
}

TEST(EventRegisterHelper, UndoesWhatItRecordedAndPooledBusesStartEmpty) {
    LogCapture log;
    auto& pool = vantor::ObjectPool<EventSystem>::S();
    EventSystem* bus = pool.Allocate();
    std::vector<std::string> calls;
    L a{"a", &calls, {}}, b{"b", &calls, {}};
    EventRegisterHelper helper(bus);
    EXPECT_TRUE(helper.Register(1, a.ev()));
    EXPECT_TRUE(helper.Register(EventID::OnAddExp, a.ev()));
    EXPECT_TRUE(helper.Register(1, b.ev()));
    EXPECT_FALSE(helper.Register(1, a.ev()));  // refused, not recorded
    EXPECT_EQ(helper.recordedCount(), 3u);
    // Registered on the bus directly, so UnRegisterAll must leave it in place; it is checked below
    // with a count of 1.
    bus->Register(2, b.ev());                 // not through the helper
    helper.UnRegisterAll();
    EXPECT_EQ(helper.recordedCount(), 0u);
    EXPECT_EQ(bus->ListenerCount(1), 0u);
    EXPECT_EQ(bus->ListenerCount(static_cast<int>(EventID::OnAddExp)), 0u);
    EXPECT_EQ(bus->ListenerCount(2), 1u);

    // Left registered on purpose: recycling the bus has to clear key 4 along with key 2.
    helper.Register(4, a.ev());
    vantor::ObjectPool<EventRegisterHelper> helpers;
    auto* h = new EventRegisterHelper(bus);
    h->Register(5, a.ev());
    EXPECT_TRUE(helpers.Recycle(h));  // the pool's reset undoes it and detaches
    EXPECT_EQ(bus->ListenerCount(5), 0u);
    // The recycled helper is still held by the pool, so h can be read. With no bus attached, its
    // Register refuses with false.
    EXPECT_EQ(h->eventSystem(), nullptr);
    EXPECT_FALSE(h->Register(6, a.ev()));

    EXPECT_TRUE(pool.Recycle(bus));
    EventSystem* again = pool.Allocate();
    // Getting the same object back proves that the false results below come from the reset and not
    // from a newly made bus.
    EXPECT_EQ(again, bus);
    EXPECT_FALSE(again->Send(2));
    EXPECT_FALSE(again->Send(4));
    pool.Recycle(again);
    EXPECT_EQ(&EventSystem::S(), &vantor::TSingleton<EventSystem>::S());
}
