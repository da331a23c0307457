#pragma once
// Lazily created singletons of plain classes: every manager that is not a scene component is
// reached through TSingleton<T>::S() (component singletons: MonoSingleton.h).
//
//     class EventSystem : public TSingleton<EventSystem> {
//     public:
//         void OnSingletonInit() override { ... }   // one-time set-up, runs once
//     };
//     TSingleton<EventSystem>::S().Send(key);        // or EventSystem::S()
//
// The first S() creates the instance with T's parameterless constructor and runs its
// OnSingletonInit hook; every later S() returns the same instance. Creation is a double-checked
// lock per type: the fast path (instance present) takes no lock, and two threads asking at once
// get one instance whose hook ran once. Other threads see the instance only after its hook has
// finished; the creating thread's hook (and anything it calls) that reaches S() of its own type
// gets the instance being set up, because the lock is re-entrant for that thread.
//
// An exception from the constructor leaves no instance. An exception from the hook reaches the
// caller of S(); the instance stays (it existed before the hook ran) and later calls return it.
//
// Instances live for the whole run and are never destroyed, so nothing depends on the order in
// which the program's statics are torn down. ResetInstance replaces the instance with a fresh
// one; the previous one is kept alive, unused, so that references to it stay valid.
#include <atomic>
#include <mutex>
#include <vector>

namespace vantor {

// The one-time set-up hook of a singleton.
class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

template <class T>
class TSingleton : public ISingleton {
public:
    static T& S() {
        if (T* t = s_Instance.load(std::memory_order_acquire)) return *t;
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* t = s_Instance.load(std::memory_order_relaxed)) return *t;
        if (s_Creating) return *s_Creating;  // the creating thread, from inside the hook
        return Create();
    }

    // A fresh instance in place of the current one, set up with its hook; returns it.
    static T& ResetInstance() {
        std::lock_guard<std::recursive_mutex> lock(s_lock);
        if (T* old = s_Instance.load(std::memory_order_relaxed)) Retired().push_back(old);
        s_Instance.store(nullptr, std::memory_order_relaxed);
        return Create();
    }

    // The overridable hook; empty in the base.
    void OnSingletonInit() override {}

protected:
    TSingleton() = default;

private:
    static T& Create() {
        T* t = new T();
        s_Creating = t;
        // Published when the hook returns or throws.
        struct Publish {
            T* t;
            ~Publish() {
                s_Creating = nullptr;
                s_Instance.store(t, std::memory_order_release);
            }
        } publish{t};
        t->OnSingletonInit();
        return *t;
    }
    static std::vector<T*>& Retired() {
        static auto* retired = new std::vector<T*>();  // never destroyed, like the instances
        return *retired;
    }

    static inline std::atomic<T*> s_Instance{nullptr};
    static inline T* s_Creating = nullptr;  // guarded by s_lock
    static inline std::recursive_mutex s_lock;
};

}  // namespace vantor
