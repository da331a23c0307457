#pragma once
// The integer-keyed publish/subscribe bus. A listener registers a handler for a key; Send calls
// every handler of the key at once, in registration order, on the sender's thread, with the key
// and an argument array. There is one global bus (TSingleton<EventSystem>::S()); further buses
// come from ObjectPool<EventSystem> and behave the same way.
//
//     auto& bus = EventSystem::S();
//     bus.Register(EngineEventID::OnApplicationPauseChange, OnEvent(this, &Mgr::OnPause));
//     bus.Send(EngineEventID::OnApplicationPauseChange, {true});
//     void Mgr::OnPause(int key, const EventParams& args) { bool paused = std::any_cast<bool>(args[0]); }
//
// Listeners are comparable delegates: the same handler of the same owner is one listener, so a
// second registration of it is refused and UnRegister finds it without the original object.
//
// Changes during a send:
//  - a listener added during a send (it goes to the end) is called in the same send;
//  - a listener removed during a send is not called later in that send, wherever it stood;
//  - a listener that removes itself does not disturb the others.
// A listener's exception is not caught: it reaches the sender and the rest of that send is
// skipped. The bus takes no lock; callbacks that arrive on other threads hand their work to the
// main thread first.
#include <any>
#include <cstddef>  // engine/core/Delegate.h uses std::max_align_t without including it
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/core/events/EventID.h"
#include "framework/core/text/Log.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/base/TSingleton.h"

namespace vantor {

using EventParams = std::vector<std::any>;
// A listener: a handler bound to its owner, called with the key and the argument array.
using OnEvent = engine::Delegate<void(int key, const EventParams& param)>;

namespace detail {
template <class E>
std::string EventKeyText(E key) {
    if constexpr (requires { EventName(key); }) {
        const std::string_view n = EventName(key);
        if (!n.empty()) return std::string(n);
    }
    return std::to_string(static_cast<int>(key));
}
}  // namespace detail

class EventSystem : public TSingleton<EventSystem>, public ICacheAble {
public:
    // The listeners of one key.
    class ListenerWrap {
    public:
        // Appends the listener; false when an equal one is already there.
        bool Add(const OnEvent& listener);
        // Removes the first equal listener.
        void Remove(const OnEvent& listener);
        // Calls every listener (see the rules above); false only when no list was ever created.
        bool Fire(int key, const EventParams& param);
        // Listeners currently registered.
        size_t size() const;

    private:
        struct Node {
            OnEvent fn;
            bool removed = false;
        };
        void Compact();
        // Nodes stay where they are while a send walks them; removals during a send only mark
        // them and are swept when the outermost send ends.
        std::vector<std::unique_ptr<Node>> m_EventList;
        bool m_Created = false;
        int m_Firing = 0;
        bool m_Dirty = false;
    };

    EventSystem();

    // True when added; false (with the warning "Already Register Same Event:" + key) when an
    // equal listener is registered for the key already.
    bool Register(int key, OnEvent fun);
    template <class E>
        requires std::is_enum_v<E>
    bool Register(E key, OnEvent fun) {
        return RegisterImpl(static_cast<int>(key), std::move(fun), [key] { return detail::EventKeyText(key); });
    }

    // Removes the first equal listener of the key; unknown keys and listeners are ignored.
    void UnRegister(int key, const OnEvent& fun);
    template <class E>
        requires std::is_enum_v<E>
    void UnRegister(E key, const OnEvent& fun) {
        UnRegister(static_cast<int>(key), fun);
    }

    // False when the key was never registered on this bus, true otherwise (also when every
    // listener has gone since).
    bool Send(int key, const EventParams& param);
    bool Send(int key) { return Send(key, s_EmptyParam()); }
    template <class E>
        requires std::is_enum_v<E>
    bool Send(E key, const EventParams& param) {
        return Send(static_cast<int>(key), param);
    }
    template <class E>
        requires std::is_enum_v<E>
    bool Send(E key) {
        return Send(static_cast<int>(key), s_EmptyParam());
    }

    // Listeners of a key (0 for an unknown key).
    size_t ListenerCount(int key) const;

    // Pool hooks: a recycled bus forgets every key and listener.
    void OnCacheReset() override;
    bool cacheFlag() const override { return m_CacheFlag; }
    void set_cacheFlag(bool value) override { m_CacheFlag = value; }

    // The shared empty argument array of sends without arguments.
    static const EventParams& s_EmptyParam();

private:
    template <class F>
    bool RegisterImpl(int key, OnEvent fun, F keyText);

    bool m_CacheFlag = false;
    // Entries are shared so that a bus reset from inside a send does not pull the list away
    // from under the walk.
    std::unordered_map<int, std::shared_ptr<ListenerWrap>> m_AllListenerMap;
};

template <class F>
bool EventSystem::RegisterImpl(int key, OnEvent fun, F keyText) {
    auto& wrap = m_AllListenerMap[key];
    if (!wrap) wrap = std::make_shared<ListenerWrap>();
    if (wrap->Add(fun)) return true;
    Log::w("Already Register Same Event:" + keyText());
    return false;
}

// Remembers the registrations made through it, so that an owner (a page, a panel) can undo
// them all at once; pooled, and a recycled helper undoes its registrations.
class EventRegisterHelper : public ICacheAble {
public:
    EventRegisterHelper() = default;
    explicit EventRegisterHelper(EventSystem* system) : m_EventSystem(system) {}
    ~EventRegisterHelper() override = default;

    EventSystem* eventSystem() const { return m_EventSystem; }
    void set_eventSystem(EventSystem* system) { m_EventSystem = system; }

    // Registers on the attached bus and records the registration when it succeeds (a refused
    // duplicate is not recorded). Without a bus nothing happens and the result is false.
    template <class E>
    bool Register(E key, OnEvent l) {
        if (!m_EventSystem) {
            Log::e("[EventRegisterHelper] Register without an event system");
            return false;
        }
        if (!m_EventSystem->Register(key, l)) return false;
        if (!m_DataList) m_DataList = std::make_unique<std::vector<EventRegisterUnit>>();
        m_DataList->push_back({static_cast<int>(key), std::move(l)});
        return true;
    }

    // Undoes every recorded registration, the last first, and forgets them.
    void UnRegisterAll();
    // UnRegisterAll, then detaches from the bus.
    void Reset();
    void OnCacheReset() override { Reset(); }
    bool cacheFlag() const override { return m_CacheFlag; }
    void set_cacheFlag(bool value) override { m_CacheFlag = value; }

    size_t recordedCount() const { return m_DataList ? m_DataList->size() : 0; }

private:
    struct EventRegisterUnit {
        int m_Key;
        OnEvent m_Listener;
    };
    std::unique_ptr<std::vector<EventRegisterUnit>> m_DataList;
    EventSystem* m_EventSystem = nullptr;
    bool m_CacheFlag = false;
};

}  // namespace vantor
