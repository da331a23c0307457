/*
 * Registers components with an actor and carries the engine's lifecycle calls on to them. Each
 * registered component sits in m_ComponentList with its name at the same index; plain ones are
 * also held in m_Owned, and in m_UpdateComList for the per-frame passes. The lifecycle loops run
 * by index from the back, so a component can remove itself while its own call runs. Removal moves
 * a plain component to m_Removed, and m_PassDepth tells whether it can be deleted at once.
 */
#include "framework/core/app/AbstractActor.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "framework/core/text/Log.h"
#include "framework/core/collections/ObjectPool.h"
#include "framework/core/text/TypeName.h"

namespace vantor {

// ---- components ----------------------------------------------------------------------------

void AbstractCom::AwakeCom(AbstractActor* actor) {
    m_Actor = actor;
    OnActorBind(actor);
    OnComAwake();
}

void AbstractCom::DestroyCom() {
    // The hook runs before the pointer is cleared, so OnComDestroy can still reach its actor.
    OnComDestroy();
    m_Actor = nullptr;
}

void AbstractMonoCom::AwakeCom(AbstractActor* actor) {
    m_AbstractActor = actor;
    OnActorBind(actor);
    OnComAwake();
}

// Register puts just the plain components in the update list, so the per-frame passes do not reach
// these two.
void AbstractMonoCom::OnComUpdate(float) { throw std::logic_error("AbstractMonoCom does not support OnComUpdate"); }
void AbstractMonoCom::OnComLateUpdate(float) {
    throw std::logic_error("AbstractMonoCom does not support OnComLateUpdate");
}

void AbstractMonoCom::DestroyCom() {
    OnComDestroy();
    m_AbstractActor = nullptr;
    engine::Object::Destroy(this);
}

// ---- actor ---------------------------------------------------------------------------------

AbstractActor::~AbstractActor() { delete m_EventSystem; }

EventSystem& AbstractActor::eventSystem() {
    if (m_EventSystem == nullptr) m_EventSystem = ObjectPool<EventSystem>::S().Allocate();
    if (m_EventSystem == nullptr) m_EventSystem = new EventSystem();  // the pool refused to create
    return *m_EventSystem;
}

ICom* AbstractActor::AddCom(std::unique_ptr<ICom> com) {
    if (!com) return nullptr;
    if (dynamic_cast<engine::Component*>(com.get()) != nullptr) {
        Log::e("[AbstractActor] engine components are added with AddMonoCom, not handed over");
        return nullptr;
    }
    // Taken before the move: the arguments of one call have no fixed evaluation order, so
    // com.get() beside std::move(com) could yield null.
    ICom* raw = com.get();
    return Register(raw, std::move(com));
}

ICom* AbstractActor::AddCom(AbstractMonoCom* com) {
    if (com == nullptr) return nullptr;
    return Register(com, nullptr);
}

ICom* AbstractActor::Register(ICom* com, std::unique_ptr<ICom> owned) {
    for (auto it = m_ComponentList.rbegin(); it != m_ComponentList.rend(); ++it) {
        const ICom* existing = *it;
        if (typeid(*existing) == typeid(*com)) {
            Log::w("Already Add Component:" + gameObject()->name());
            return nullptr;  // a refused plain component goes with `owned`
        }
    }
    m_ComponentList.push_back(com);
    m_ComsNameList.push_back(ShortTypeName(typeid(*com)));
    if (owned) {
        m_Owned.push_back(std::move(owned));
        m_UpdateComList.push_back(com);
        // Passes walk this list from the back: orders 100, 0 and 9999 are stored as 0, 100, 9999,
        // and 9999 runs first. Equal orders have no promised sequence, since std::sort is not
        // stable. comOrder is read just here, so a later change waits until another plain
        // component is added.
        std::sort(m_UpdateComList.begin(), m_UpdateComList.end(),
                  [](const ICom* a, const ICom* b) { return a->comOrder() < b->comOrder(); });
    }
    OnAddCom(com);
    if (m_HasAwake) {
        com->AwakeCom(this);
        if (m_HasStart) com->OnComStart();
    }
    return com;
}

void AbstractActor::RemoveCom(ICom* com) {
    if (com == nullptr) return;
    for (size_t i = m_ComponentList.size(); i-- > 0;) {
        if (m_ComponentList[i] != com) continue;
        m_ComponentList.erase(m_ComponentList.begin() + static_cast<std::ptrdiff_t>(i));
        m_ComsNameList.erase(m_ComsNameList.begin() + static_cast<std::ptrdiff_t>(i));
        std::unique_ptr<ICom> owned;
        for (auto it = m_Owned.begin(); it != m_Owned.end(); ++it) {
            if (it->get() == com) {
                owned = std::move(*it);
                m_Owned.erase(it);
                break;
            }
        }
        if (owned) {
            auto u = std::find(m_UpdateComList.begin(), m_UpdateComList.end(), com);
            if (u != m_UpdateComList.end()) m_UpdateComList.erase(u);
        }
        // By now the component is out of the lists but still alive; owned keeps a plain one valid
        // through both calls.
        OnRemoveCom(com);
        com->DestroyCom();
        // Not deleted here: the component may be the one whose call is running.
        if (owned) m_Removed.push_back(std::move(owned));
        // Outside a pass this deletes a plain component, so the caller's pointer is dead on
        // return.
        if (m_PassDepth == 0) FreeRemoved();
        return;
    }
}

void AbstractActor::FreeRemoved() { m_Removed.clear(); }

void AbstractActor::ProcessAllCom(const std::function<void(ICom*)>& process) {
    // Iterating over a copy keeps the loop valid when process changes the list; components it adds
    // are not visited.
    const std::vector<ICom*> snapshot = m_ComponentList;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) process(*it);
}

void AbstractActor::Awake() {
    for (AbstractMonoCom* com : gameObject()->GetComponents<AbstractMonoCom>()) AddCom(com);
    // Components added by this hook are woken by the loop below; m_HasAwake is still false, so
    // Register does not wake them. Setting the flag earlier would wake them twice.
    OnActorAwake();
    ++m_PassDepth;
    for (size_t i = m_ComponentList.size(); i-- > 0;)
        if (i < m_ComponentList.size()) m_ComponentList[i]->AwakeCom(this);
    --m_PassDepth;
    FreeRemoved();
    m_HasAwake = true;
}

void AbstractActor::Start() {
    OnActorStart();
    ++m_PassDepth;
    for (size_t i = m_ComponentList.size(); i-- > 0;)
        if (i < m_ComponentList.size()) m_ComponentList[i]->OnComStart();
    --m_PassDepth;
    FreeRemoved();
    m_HasStart = true;
}

void AbstractActor::RunPass(bool late) {
    const float dt = engine::Time::deltaTime();
    const size_t count = m_UpdateComList.size();
    ++m_PassDepth;
    try {
        for (size_t i = count; i-- > 0;) {
            if (i >= m_UpdateComList.size()) continue;  // the list shrank under the pass
            ICom* com = m_UpdateComList[i];
            if (late)
                com->OnComLateUpdate(dt);
            else
                com->OnComUpdate(dt);
        }
    } catch (const std::exception& ex) {
        Log::e(ex);
    } catch (...) {
        Log::e("[AbstractActor] a component's per-frame call failed with an exception of unknown type");
    }
    // Reached after a throw as well, because the handlers above do not rethrow; a depth left above
    // 0 would stop later passes from freeing removed components.
    --m_PassDepth;
    if (m_PassDepth == 0) FreeRemoved();
}

void AbstractActor::Update() { RunPass(false); }
void AbstractActor::LateUpdate() { RunPass(true); }

void AbstractActor::OnDestroy() {
    // The raised depth keeps plain components removed during DestroyCom alive until the loop is
    // done. The raw-pointer lists are then emptied before m_Owned deletes what they pointed to.
    ++m_PassDepth;
    for (size_t i = m_ComponentList.size(); i-- > 0;)
        if (i < m_ComponentList.size()) m_ComponentList[i]->DestroyCom();
    --m_PassDepth;
    m_ComponentList.clear();
    m_ComsNameList.clear();
    m_UpdateComList.clear();
    m_Owned.clear();
    FreeRemoved();
    OnActorDestroy();
}

}  // namespace vantor
