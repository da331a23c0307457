/*
 * Keeps one listener list per integer key and walks it when that key is sent. Registration creates
 * the list on first use, and it stays in the map, even when emptied, until OnCacheReset. A firing
 * depth, a dirty flag and a removed flag on each node let handlers register, unregister or send
 * again from inside a walk.
 */
#include "framework/core/events/EventSystem.h"

#include <algorithm>

namespace vantor {

// ---- ListenerWrap --------------------------------------------------------------------------

bool EventSystem::ListenerWrap::Add(const OnEvent& listener) {
    m_Created = true;
    // Nodes marked removed do not count as duplicates, so a handler that unregisters and registers
    // again during a send gets a new node at the end, which the same walk reaches.
    for (const auto& n : m_EventList)
        if (!n->removed && n->fn == listener) return false;
    m_EventList.push_back(std::make_unique<Node>(Node{listener, false}));
    return true;
}

void EventSystem::ListenerWrap::Remove(const OnEvent& listener) {
    for (auto it = m_EventList.begin(); it != m_EventList.end(); ++it) {
        Node& n = **it;
        if (n.removed || !(n.fn == listener)) continue;
        if (m_Firing > 0) {
            n.removed = true;  // the walk skips it; swept when the send ends
            m_Dirty = true;
        } else {
            m_EventList.erase(it);
        }
        return;
    }
}

bool EventSystem::ListenerWrap::Fire(int key, const EventParams& param) {
    if (!m_Created) return false;
    // Counts nested walks: a handler that sends the same key raises it to 2, and the inner exit
    // leaves 1, so nothing is erased under the outer walk. Done also runs when a handler throws,
    // so the count cannot stay raised.
    ++m_Firing;
    struct Done {
        ListenerWrap* w;
        ~Done() {
            if (--w->m_Firing == 0 && w->m_Dirty) w->Compact();
        }
    } done{this};
    // By index: listeners appended during the walk are reached, and nodes never move.
    for (size_t i = 0; i < m_EventList.size(); ++i) {
        Node* n = m_EventList[i].get();
        if (n->removed) continue;
        n->fn(key, param);
    }
    return true;
}

size_t EventSystem::ListenerWrap::size() const {
    size_t n = 0;
    for (const auto& node : m_EventList) n += !node->removed;
    return n;
}

void EventSystem::ListenerWrap::Compact() {
    m_EventList.erase(std::remove_if(m_EventList.begin(), m_EventList.end(), [](const auto& n) { return n->removed; }),
                      m_EventList.end());
    m_Dirty = false;
}

// ---- EventSystem ---------------------------------------------------------------------------

EventSystem::EventSystem() { m_AllListenerMap.reserve(50); }

const EventParams& EventSystem::s_EmptyParam() {
    // Allocated once and never deleted, so the reference stays valid even for sends made during
    // static destruction.
    static const EventParams* empty = new EventParams();
    return *empty;
}

bool EventSystem::Register(int key, OnEvent fun) {
    return RegisterImpl(key, std::move(fun), [key] { return std::to_string(key); });
}

void EventSystem::UnRegister(int key, const OnEvent& fun) {
    auto it = m_AllListenerMap.find(key);
    if (it != m_AllListenerMap.end()) it->second->Remove(fun);
}

bool EventSystem::Send(int key, const EventParams& param) {
    auto it = m_AllListenerMap.find(key);
    if (it == m_AllListenerMap.end()) return false;
    const std::shared_ptr<ListenerWrap> wrap = it->second;
    wrap->Fire(key, param);
    return true;
}

size_t EventSystem::ListenerCount(int key) const {
    auto it = m_AllListenerMap.find(key);
    return it == m_AllListenerMap.end() ? 0 : it->second->size();
}

void EventSystem::OnCacheReset() { m_AllListenerMap.clear(); }

// ---- EventRegisterHelper -------------------------------------------------------------------

void EventRegisterHelper::UnRegisterAll() {
    if (!m_DataList) return;
    // Records do not name their bus: removals go to the one attached now, and with none attached
    // the records are just dropped.
    if (m_EventSystem)
        for (auto it = m_DataList->rbegin(); it != m_DataList->rend(); ++it)
            m_EventSystem->UnRegister(it->m_Key, it->m_Listener);
    m_DataList->clear();
}

void EventRegisterHelper::Reset() {
    // Must precede the detach, because the removals need the bus pointer.
    UnRegisterAll();
    m_EventSystem = nullptr;
}

}  // namespace vantor
