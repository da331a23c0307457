#pragma once
// A generic finite-state machine for one entity of type T (usually a pointer to the owner): a
// current state, the previous one and an optional global state that runs beside it. States can
// be given directly or made on demand by a factory from creators registered under integer or
// enumeration keys.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "framework/core/text/Log.h"
#include "framework/core/text/TypeName.h"

namespace vantor {

using FSMArgs = std::vector<std::any>;

template <class T>
class FSMState {
public:
    virtual ~FSMState() = default;
    // The short name of the state's own class.
    virtual std::string stateName() const { return ShortTypeName(typeid(*this)); }
    virtual void Enter(T& /*entity*/) {}
    virtual void Execute(T& /*entity*/, float /*dt*/) {}
    virtual void Exit(T& /*entity*/) {}
    virtual void OnMsg(T& /*entity*/, int /*key*/, const FSMArgs& /*args*/) {}
};

namespace detail {
template <class K>
    requires(std::is_integral_v<K> || std::is_enum_v<K>)
int FSMKey(K key) {
    return static_cast<int>(key);
}
}  // namespace detail

template <class T>
class FSMStateFactory {
public:
    using StatePtr = std::shared_ptr<FSMState<T>>;
    using StateCreator = std::function<StatePtr()>;

    // With alwaysCreate every request makes a fresh state; otherwise states are cached per key.
    explicit FSMStateFactory(bool alwaysCreate) : m_AlwaysCreate(alwaysCreate) {}
    virtual ~FSMStateFactory() = default;

    // A key takes one creator only: a second registration keeps the first. An empty creator is
    // refused with an error.
    template <class K>
    void RegisterCreator(K key, StateCreator creator) {
        if (!creator) {
            Log::e("Can not register null State Creator.");
            return;
        }
        if (!m_CreatorMap) m_CreatorMap.emplace();
        m_CreatorMap->emplace(detail::FSMKey(key), std::move(creator));
    }

    template <class K>
    void UnRegisterCreator(K key) {
        if (m_CreatorMap) m_CreatorMap->erase(detail::FSMKey(key));
    }

    // Caches state under the key, replacing an earlier one; a null state is ignored.
    template <class K>
    void RegisterState(K key, StatePtr state) {
        if (!state) return;
        if (!m_StateCache) m_StateCache.emplace();
        (*m_StateCache)[detail::FSMKey(key)] = std::move(state);
    }

    // The cache; null before the first cached state.
    const std::map<int, StatePtr>* GetStatesMap() const { return m_StateCache ? &*m_StateCache : nullptr; }

    // forceCreate (or an always-creating factory) makes a fresh, uncached state; otherwise the
    // cached state is returned, made and cached first when needed. Null (with a warning when
    // creators exist but none for the key) when no state can be had.
    template <class K>
    StatePtr GetState(K key, bool forceCreate) {
        const int id = detail::FSMKey(key);
        if (forceCreate || m_AlwaysCreate) return Create(id);
        if (m_StateCache) {
            auto it = m_StateCache->find(id);
            if (it != m_StateCache->end()) return it->second;
        }
        StatePtr state = Create(id);
        if (state) {
            if (!m_StateCache) m_StateCache.emplace();
            (*m_StateCache)[id] = state;
        }
        return state;
    }

private:
    StatePtr Create(int id) {
        if (!m_CreatorMap) return nullptr;
        auto it = m_CreatorMap->find(id);
        if (it == m_CreatorMap->end()) {
            Log::w("Not Find State Creator For: " + std::to_string(id));
            return nullptr;
        }
        return it->second();
    }

    bool m_AlwaysCreate;
    std::optional<std::map<int, StatePtr>> m_StateCache;
    std::optional<std::map<int, StateCreator>> m_CreatorMap;
};

template <class T>
class FSMStateMachine {
public:
    using StatePtr = std::shared_ptr<FSMState<T>>;

    explicit FSMStateMachine(T entity) : m_Entity(std::move(entity)) {}
    virtual ~FSMStateMachine() = default;

    const StatePtr& currentState() const { return m_CurrentState; }
    const StatePtr& previousState() const { return m_PreviousState; }
    const StatePtr& globalState() const { return m_GlobalState; }
    const std::shared_ptr<FSMStateFactory<T>>& stateFactory() const { return m_StateFactory; }
    void setStateFactory(std::shared_ptr<FSMStateFactory<T>> factory) { m_StateFactory = std::move(factory); }
    bool isRunning() const { return m_IsRunning; }
    void setIsRunning(bool running) { m_IsRunning = running; }

    // Does nothing by default; subclasses route messages to their states.
    virtual void SendMsg(int /*key*/, const FSMArgs& /*args*/) {}

    // Replaces entity and factory and forgets all three states without calling Exit.
    void ResetStateMachine(T entity, std::shared_ptr<FSMStateFactory<T>> factory) {
        m_Entity = std::move(entity);
        m_StateFactory = std::move(factory);
        m_CurrentState.reset();
        m_PreviousState.reset();
        m_GlobalState.reset();
    }

    // The same state again (null included) only logs "Change To SameState!". Otherwise the old
    // state exits and becomes the previous one, and the new one enters.
    void SetCurrentState(StatePtr state) {
        if (state == m_CurrentState) {
            Log::i("Change To SameState!");
            return;
        }
        if (m_CurrentState) {
            m_CurrentState->Exit(m_Entity);
            m_PreviousState = m_CurrentState;
        }
        m_CurrentState = std::move(state);
        if (m_CurrentState) m_CurrentState->Enter(m_Entity);
        OnCurrentStateChange();
        OnPreviousStateChange();
    }

    template <class K>
    void SetCurrentStateByID(K key, bool forceCreate) {
        StatePtr state = m_StateFactory ? m_StateFactory->GetState(key, forceCreate) : nullptr;
        if (state) {
            SetCurrentState(std::move(state));
        } else {
            Log::w("Not Find State By ID:" + std::to_string(detail::FSMKey(key)));
        }
    }

    // Exits the old global state and enters the new one, even when it is the same.
    void SetGlobalState(StatePtr state) {
        if (m_GlobalState) m_GlobalState->Exit(m_Entity);
        m_GlobalState = std::move(state);
        if (m_GlobalState) m_GlobalState->Enter(m_Entity);
        OnGlobalStateChange();
    }

    template <class K>
    void SetGlobalStateByID(K key, bool forceCreate) {
        StatePtr state = m_StateFactory ? m_StateFactory->GetState(key, forceCreate) : nullptr;
        if (state) SetGlobalState(std::move(state));
    }

    void RevertToPreviousState() { SetCurrentState(m_PreviousState); }

    // When running: the global state's Execute, then the current state's.
    void UpdateState(float dt) {
        if (!m_IsRunning) return;
        if (m_GlobalState) m_GlobalState->Execute(m_Entity, dt);
        if (m_CurrentState) m_CurrentState->Execute(m_Entity, dt);
    }

protected:
    virtual void OnGlobalStateChange() {}
    virtual void OnCurrentStateChange() {}
    virtual void OnPreviousStateChange() {}

    T m_Entity;

private:
    StatePtr m_CurrentState;
    StatePtr m_PreviousState;
    StatePtr m_GlobalState;
    std::shared_ptr<FSMStateFactory<T>> m_StateFactory;
    bool m_IsRunning = true;
};

// A named transition between two states; kept for tools, unused by the machine.
template <class T>
class FSMStateTransition {
public:
    FSMStateTransition(std::string sourceStateName, std::string targetStateName)
        : m_SourceStateName(std::move(sourceStateName)), m_TargetStateName(std::move(targetStateName)) {}
    const std::string& sourceStateName() const { return m_SourceStateName; }
    const std::string& targetStateName() const { return m_TargetStateName; }

private:
    std::string m_SourceStateName;
    std::string m_TargetStateName;
};

}  // namespace vantor
