#pragma once
// Comparable callbacks.
//
// A Delegate is either an owner plus one of its member functions, or a free function, or a
// callable tagged with an owner and a key. Two delegates are equal when they name the same
// handler of the same owner, so code can remove "the same handler" it added earlier without
// keeping the delegate object itself, as event buses and callback lists expect.
//
// A MulticastDelegate keeps an ordered list. Remove takes out the LAST equal entry. Invoke calls
// the entries that were in the list when the call began, in order; entries added or removed by
// a handler during the call take effect from the next Invoke. An entry removed during the call
// is still called in that call if it had not been reached yet (the list is a snapshot).
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: an empty delegate

    // A member function of an owner. The owner must outlive the delegate's calls.
    template <class O, class M>
        requires std::is_member_function_pointer_v<M>
    Delegate(O* owner, M method) : owner_(owner) {
        static_assert(sizeof(M) <= sizeof(key_), "member pointer too large");
        std::memcpy(key_, &method, sizeof(M));
        keySize_ = sizeof(M);
        call_ = [owner, method](A... args) -> R { return (owner->*method)(std::forward<A>(args)...); };
        kind_ = &typeid(M);
    }

    // A free function.
    Delegate(R (*fn)(A...)) {  // NOLINT: implicit from a function, like the engine's delegates
        if (!fn) return;
        std::memcpy(key_, &fn, sizeof(fn));
        keySize_ = sizeof(fn);
        call_ = fn;
        kind_ = &typeid(fn);
    }

    // Any callable, identified by (owner, key): equal to another one made with the same pair.
    // Use a distinct key per handler of the same owner (e.g. a string literal's address).
    template <class F>
    static Delegate Bind(const void* owner, const void* key, F&& fn) {
        Delegate d;
        d.owner_ = owner;
        std::memcpy(d.key_, &key, sizeof(key));
        d.keySize_ = sizeof(key);
        d.call_ = std::forward<F>(fn);
        d.kind_ = &typeid(void*);
        return d;
    }

    // Any callable with an identity of its own: equal only to its copies.
    template <class F>
        requires(!std::is_pointer_v<std::decay_t<F>> && !std::is_same_v<std::decay_t<F>, Delegate> &&
                 std::is_invocable_r_v<R, F, A...>)
    static Delegate FromCallable(F&& fn) {
        static char tag;
        Delegate d;
        d.unique_ = std::make_shared<char>();
        const void* key = d.unique_.get();
        d.owner_ = &tag;
        std::memcpy(d.key_, &key, sizeof(key));
        d.keySize_ = sizeof(key);
        d.call_ = std::forward<F>(fn);
        d.kind_ = &typeid(void*);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    const void* owner() const { return owner_; }

    R operator()(A... args) const { return call_(std::forward<A>(args)...); }

    bool operator==(const Delegate& o) const {
        if (!call_ || !o.call_) return !call_ && !o.call_;
        return owner_ == o.owner_ && kind_ == o.kind_ && keySize_ == o.keySize_ &&
               std::memcmp(key_, o.key_, keySize_) == 0;
    }

private:
    const void* owner_ = nullptr;
    alignas(std::max_align_t) unsigned char key_[2 * sizeof(void*) + sizeof(std::ptrdiff_t)] = {};
    std::size_t keySize_ = 0;
    const std::type_info* kind_ = nullptr;
    std::function<R(A...)> call_;
    std::shared_ptr<char> unique_;
};

template <class Sig>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
public:
    using Entry = Delegate<void(A...)>;

    void Add(Entry d) {
        if (d) list_.push_back(std::move(d));
    }
    // Removes the last entry equal to d; returns whether one was found.
    bool Remove(const Entry& d) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
            if (*it == d) {
                list_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Contains(const Entry& d) const {
        for (auto& e : list_)
            if (e == d) return true;
        return false;
    }
    void Clear() { list_.clear(); }
    bool empty() const { return list_.empty(); }
    std::size_t size() const { return list_.size(); }

    MulticastDelegate& operator+=(Entry d) { Add(std::move(d)); return *this; }
    MulticastDelegate& operator-=(const Entry& d) { Remove(d); return *this; }

    void Invoke(A... args) const {
        if (list_.empty()) return;
        const std::vector<Entry> snapshot = list_;
        for (const auto& e : snapshot) e(args...);
    }
    void operator()(A... args) const { Invoke(args...); }

private:
    std::vector<Entry> list_;
};

}  // namespace engine
