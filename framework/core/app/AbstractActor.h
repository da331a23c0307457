#pragma once
// Actors: one component on a scene object that owns and drives a set of smaller components.
//
// Two kinds of component implement ICom. Plain ones (AbstractCom) live only inside the actor,
// which owns them and gives them their per-frame calls. Engine components (AbstractMonoCom) sit
// on the actor's scene object and use the engine's own per-frame calls; the actor only wakes,
// starts and destroys them.
//
// Lifecycle, each step once:
//   wake    (engine Awake)  the AbstractMonoComs already on the object are registered, then
//                           OnActorAwake, then AwakeCom on every component, last added first
//   start   (engine Start)  OnActorStart, then OnComStart on every component, last added first
//   frames                  OnComUpdate(dt), then OnComLateUpdate(dt), on the plain components
//                           from the highest comOrder down (ComOrderDefine::LAST before FIRST);
//                           dt is the scaled frame time
//   destroy (engine OnDestroy) DestroyCom on every component, last added first, then
//                           OnActorDestroy
// A component added later catches up at once: it is woken when the actor is awake and started
// when the actor has started. A second component of exactly the same type is refused with the
// warning "Already Add Component:" and the actor's object name (a derived type is accepted
// beside its base).
//
// A component may remove itself, or components already updated, during a per-frame pass; the
// pass goes on with the next lower index. A plain component removed during a pass is deleted
// after the pass. What a component's per-frame call throws ends that pass for the frame (logged).
//
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/core/events/EventSystem.h"

namespace vantor {

class AbstractActor;

struct ComOrderDefine {
    static constexpr int FIRST = 0;
    static constexpr int DEFAULT = 100;
    static constexpr int LAST = 9999;
};

class ICom {
public:
    virtual ~ICom() = default;
    virtual AbstractActor* actor() const = 0;
    virtual int comOrder() const = 0;
    virtual void AwakeCom(AbstractActor* actor) = 0;
    virtual void OnComStart() = 0;
    virtual void OnComEnable() = 0;
    virtual void OnComUpdate(float dt) = 0;
    virtual void OnComLateUpdate(float dt) = 0;
    virtual void OnComDisable() = 0;
    virtual void DestroyCom() = 0;
};

// A component that lives only inside its actor.
class AbstractCom : public ICom {
public:
    AbstractActor* actor() const final { return m_Actor; }
    void AwakeCom(AbstractActor* actor) final;
    void OnComEnable() final {}
    void OnComDisable() final {}
    void DestroyCom() final;

    int comOrder() const override { return ComOrderDefine::DEFAULT; }
    void OnComLateUpdate(float) override {}
    void OnComStart() override {}
    void OnComUpdate(float) override {}

protected:
    virtual void OnActorBind(AbstractActor*) {}
    virtual void OnComAwake() {}
    virtual void OnComDestroy() {}

private:
    AbstractActor* m_Actor = nullptr;
};

// A component on the actor's scene object; it uses the engine's per-frame calls, so the actor's
// per-frame calls are not supported on it (they throw std::logic_error).
class AbstractMonoCom : public engine::MonoBehaviour, public ICom {
public:
    AbstractActor* actor() const final { return m_AbstractActor; }
    void AwakeCom(AbstractActor* actor) final;
    void OnComEnable() final {}
    void OnComUpdate(float) final;
    void OnComLateUpdate(float) final;
    void OnComDisable() final {}
    // OnComDestroy, forgets the actor, then destroys this component.
    void DestroyCom() final;

    int comOrder() const override { return ComOrderDefine::DEFAULT; }
    void OnComStart() override {}

protected:
    virtual void OnActorBind(AbstractActor*) {}
    virtual void OnComAwake() {}
    virtual void OnComDestroy() {}

private:
    AbstractActor* m_AbstractActor = nullptr;
};

class AbstractActor : public engine::MonoBehaviour {
public:
    ~AbstractActor() override;

    // The actor's own event bus, taken from the bus pool on first use; deleted with the actor.
    EventSystem& eventSystem();

    // Registers a plain component; the actor owns it. Returns it, or null when refused (an engine
    // component belongs to its scene object and is registered through the other overload).
    ICom* AddCom(std::unique_ptr<ICom> com);
    // Registers an engine component on the actor's object. Returns it, or null when refused.
    ICom* AddCom(AbstractMonoCom* com);

    template <class T>
    T* AddCom() {
        static_assert(!std::is_base_of_v<engine::Component, T>, "engine components: AddMonoCom");
        return dynamic_cast<T*>(AddCom(std::make_unique<T>()));
    }
    // Adds an engine component T to the actor's object and registers it.
    template <class T>
    T* AddMonoCom() {
        T* com = gameObject()->AddComponent<T>();
        return dynamic_cast<T*>(AddCom(static_cast<AbstractMonoCom*>(com)));
    }

    // The most recently added component that is a T (or derives from T), or null.
    template <class T>
    T* GetCom() const {
        for (auto it = m_ComponentList.rbegin(); it != m_ComponentList.rend(); ++it)
            if (T* t = dynamic_cast<T*>(*it)) return t;
        return nullptr;
    }

    // Removes that very component (nothing when it is not registered): OnRemoveCom, then its
    // DestroyCom.
    void RemoveCom(ICom* com);
    template <class T>
    void RemoveCom() {
        if (T* t = GetCom<T>()) RemoveCom(static_cast<ICom*>(t));
    }

    // Type names of the registered components, in the order of adding.
    const std::vector<std::string>& comNames() const { return m_ComsNameList; }
    size_t comCount() const { return m_ComponentList.size(); }

protected:
    virtual void OnActorAwake() {}
    virtual void OnActorStart() {}
    virtual void OnActorDestroy() {}
    virtual void OnAddCom(ICom*) {}
    virtual void OnRemoveCom(ICom*) {}

    // Calls `process` with each component, last added first.
    void ProcessAllCom(const std::function<void(ICom*)>& process);

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ICom* Register(ICom* com, std::unique_ptr<ICom> owned);
    void RunPass(bool late);
    void FreeRemoved();

    std::vector<std::string> m_ComsNameList;
    bool m_HasAwake = false;
    bool m_HasStart = false;
    std::vector<ICom*> m_ComponentList;
    std::vector<ICom*> m_UpdateComList;  // plain components, ascending comOrder
    EventSystem* m_EventSystem = nullptr;
    std::vector<std::unique_ptr<ICom>> m_Owned;    // the plain components
    std::vector<std::unique_ptr<ICom>> m_Removed;  // removed plain components, deleted after a pass
    int m_PassDepth = 0;
};

}  // namespace vantor
