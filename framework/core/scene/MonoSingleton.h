#pragma once
// Component singletons: managers that live as a component on a scene object kept across scene
// loads, reached through TMonoSingleton<T>::S().
//
//     class Timer : public TMonoSingleton<Timer> {
//     public:
//         static constexpr TMonoSingletonAttribute kMonoSingletonAttribute{"[Tools]/Timer"};
//         void OnSingletonInit() override { ... }   // one-time set-up
//     };
//     Timer::S()->Post2Really(cb, 2.0f);
//
// The first S() (and the first after the component's object has been destroyed) uses a
// component of the type that already is in the scene, or else builds the declared scene path
// (every level found by name or created; a created root is kept across scene loads) and adds
// the component to its last level. A type without a declared path gets an object of its own
// named "Singleton of <short type name>", kept across loads. OnSingletonInit then runs on the
// component, found or created, and S() returns it.
//
// Once the application quits (isApplicationQuit, set by the application shell) no component
// singleton is created any more: S() of one that does not exist yet returns null, so code that
// may run during shutdown tests the flag first.
//
// Component singletons belong to the scene and are used on the main thread. Creation is
// guarded by a re-entrant lock per type all the same, so that two callers never build two.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/core/scene/GameObjectHelper.h"
#include "framework/core/base/TSingleton.h"
#include "framework/core/text/TypeName.h"

namespace vantor {

// Declares where a component singleton lives: scene object names separated by "/", from a root
// down to the object that carries the component. A class declares it as the static member
// kMonoSingletonAttribute; derived classes inherit it.
class TMonoSingletonAttribute {
public:
    constexpr explicit TMonoSingletonAttribute(std::string_view relativePath) : m_AbsolutePath(relativePath) {}
    constexpr std::string_view AbsolutePath() const { return m_AbsolutePath; }

private:
    std::string_view m_AbsolutePath;
};

// The non-generic base of every component singleton.
class MonoSingleton : public engine::MonoBehaviour {
public:
    // Set once by the application shell when the application quits; tests may clear it.
    static bool isApplicationQuit() { return m_IsApplicationQuit.load(std::memory_order_relaxed); }
    static void set_isApplicationQuit(bool quit) { m_IsApplicationQuit.store(quit, std::memory_order_relaxed); }

    // The find-or-create step behind TMonoSingleton<T>::S(); null while the application quits.
    template <class T>
    static T* CreateMonoSingleton();

protected:
    // Finds or builds the scene object at `path` and adds a component T to it. An empty path
    // gives an object of its own named "Singleton of <short type name>".
    template <class T>
    static T* CreateComponentOnGameObject(std::string_view path, bool dontDestroy);

private:
    static inline std::atomic<bool> m_IsApplicationQuit{false};
};

template <class T>
class TMonoSingleton : public MonoSingleton, public ISingleton {
public:
    // The component; created on first use and again after its object was destroyed. Null only
    // when creation is refused because the application quits.
    static T* S() {
        if (T* t = m_Instance.get()) return t;
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* t = m_Instance.get()) return t;
        T* created = MonoSingleton::CreateMonoSingleton<T>();
        m_Instance = created;
        return created;
    }

    // The one-time set-up hook, run when the component becomes the singleton.
    void OnSingletonInit() override {}

private:
    static inline engine::Ref<T> m_Instance;  // reads as null once the component is destroyed
    static inline std::recursive_mutex s_lock;
};

template <class T>
T* MonoSingleton::CreateMonoSingleton() {
    if (isApplicationQuit()) return nullptr;
    T* component = engine::Scene::Get().FindObjectOfType<T>();
    if (component == nullptr) {
        if constexpr (requires { T::kMonoSingletonAttribute.AbsolutePath(); }) {
            component = CreateComponentOnGameObject<T>(T::kMonoSingletonAttribute.AbsolutePath(), true);
        } else {
            engine::GameObject* go = engine::GameObject::Create("Singleton of " + ShortTypeName<T>());
            go->set_dontDestroyOnLoad(true);
            component = go->AddComponent<T>();
        }
    }
    component->OnSingletonInit();
    return component;
}

template <class T>
T* MonoSingleton::CreateComponentOnGameObject(std::string_view path, bool dontDestroy) {
    engine::GameObject* go = GameObjectHelper::FindGameObject(path, true, dontDestroy);
    if (go == nullptr) {
        go = engine::GameObject::Create("Singleton of " + ShortTypeName<T>());
        if (dontDestroy) go->set_dontDestroyOnLoad(true);
    }
    return go->AddComponent<T>();
}

}  // namespace vantor
