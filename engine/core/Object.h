#pragma once
// Base of everything the scene holds (game objects and components).
//
// Objects are owned by the scene (or by a template asset); code keeps raw pointers for the
// duration of a call and a Ref<T> across frames. A Ref reads as empty once its object has been
// destroyed, which is how "is this object destroyed?" is asked.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct Liveness {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object& other);             // a copy is a new object: new id, alive
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return id_; }
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }

    // True once the object has been destroyed (it may still be in memory until the end of the
    // frame in which Destroy was called, but it must not be used any more).
    bool destroyed() const { return dead_; }
    // True from the Destroy call on (destruction itself happens at the end of the frame).
    bool destroyPending() const { return destroyPending_; }

    // Deferred to the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(Object* obj, float delay = 0.0f);
    // Destroys at once; avoid inside lifecycle calls of the object itself.
    static void DestroyImmediate(Object* obj);

    // Made on first use: most objects are never referenced weakly.
    const std::shared_ptr<detail::Liveness>& liveness() const {
        if (!life_) {
            life_ = std::make_shared<detail::Liveness>();
            life_->alive = !dead_;
        }
        return life_;
    }

protected:
    friend class Scene;
    void MarkDead() {
        dead_ = true;
        if (life_) life_->alive = false;
    }
    // How each kind of object takes a destruction request, queued for the end of the frame:
    // a game object marks its subtree, a component itself; false refuses the request (a
    // transform goes only with its object).
    virtual bool MarkForDestruction() {
        destroyPending_ = true;
        return true;
    }
    // Destroys the object now (the end-of-frame step, or DestroyImmediate).
    virtual void DestroyNow() {}
    bool destroyPending_ = false;

private:
    int id_;
    std::string name_;
    bool dead_ = false;
    mutable std::shared_ptr<detail::Liveness> life_;
};

// A weak reference that reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : p_(p), life_(p ? static_cast<const Object*>(p)->liveness() : nullptr) {}  // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

    T* get() const { return (life_ && life_->alive) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like a pointer
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { p_ = nullptr; life_.reset(); }

private:
    T* p_ = nullptr;
    bool dead_ = false;
    mutable std::shared_ptr<detail::Liveness> life_;
};

namespace detail {
// What waits for destruction: objects for the end of the frame, and objects for a delay of scaled
// time (`at` holds minus the delay until the scene first sees the entry). The scene carries them
// out (Scene::RunDelayedDestroys, Scene::RunDeferredDestroys).
struct PendingDestruction {
    struct Delayed {
        Ref<Object> obj;
        float at;
    };
    std::vector<Ref<Object>> queue;
    std::vector<Delayed> delayed;
    static PendingDestruction& Get();
};
}  // namespace detail

}  // namespace engine
