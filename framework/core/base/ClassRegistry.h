#pragma once
// The explicit registry behind creating an object from its class name (configuration assets
// name their adapter and handler classes). Only classes registered here can be created by
// name; nothing is looked up implicitly.
//
//   VANTOR_REGISTER_CLASS("gin.ads.MaxAdapter", MaxAdapter, IAdAdapter);
//   auto adapter = CustomExtensions::CreateHandler<IAdAdapter>("gin.ads.MaxAdapter");
//
// A class is registered under its full name (namespace included, "." separated); its simple
// name is the part after the last "." or "::". It can be created as itself or as any of the
// base classes listed at registration. Registration normally happens during static
// initialisation or start-up, before any lookup; the registry takes no lock.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vantor {

class ClassInfo {
public:
    const std::string& fullName() const { return m_FullName; }
    const std::string& simpleName() const { return m_SimpleName; }
    // Whether an instance can be handed out as a T.
    template <class T>
    bool IsA() const {
        return m_Casts.count(std::type_index(typeid(T))) != 0;
    }
    // A new instance, as a T; null when the class is no T. Construction errors propagate.
    template <class T>
    std::shared_ptr<T> Create() const {
        auto cast = m_Casts.find(std::type_index(typeid(T)));
        if (cast == m_Casts.end()) return nullptr;
        return std::static_pointer_cast<T>(cast->second(m_Make()));
    }

private:
    friend class ClassRegistry;
    using Caster = std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)>;
    std::string m_FullName;
    std::string m_SimpleName;
    std::function<std::shared_ptr<void>()> m_Make;
    std::unordered_map<std::type_index, Caster> m_Casts;
};

class ClassRegistry {
public:
    // Registers Derived (made with its parameterless constructor) under fullName, creatable as
    // itself and as each of Bases. A second registration of the same name replaces the first.
    template <class Derived, class... Bases>
    static void Register(std::string fullName) {
        ClassInfo info;
        info.m_FullName = std::move(fullName);
        info.m_SimpleName = SimpleNameOf(info.m_FullName);
        info.m_Make = [] { return std::static_pointer_cast<void>(std::make_shared<Derived>()); };
        info.m_Casts.emplace(std::type_index(typeid(Derived)), [](const std::shared_ptr<void>& p) { return p; });
        (info.m_Casts.emplace(std::type_index(typeid(Bases)),
                              [](const std::shared_ptr<void>& p) {
                                  std::shared_ptr<Bases> base = std::static_pointer_cast<Derived>(p);
                                  return std::static_pointer_cast<void>(base);
                              }),
         ...);
        Add(std::move(info));
    }

    static void Unregister(std::string_view fullName);

    // The class with exactly this full name; else the first registered whose simple name
    // equals the text (exact, case-sensitive); else null.
    static const ClassInfo* Find(std::string_view typeName);

    static std::string SimpleNameOf(std::string_view fullName);

private:
    static void Add(ClassInfo info);
    static std::vector<std::unique_ptr<ClassInfo>>& Entries();
};

namespace detail {
template <class Derived, class... Bases>
struct ClassRegistrar {
    explicit ClassRegistrar(const char* name) { ClassRegistry::Register<Derived, Bases...>(name); }
};
}  // namespace detail

#define VANTOR_REGISTER_CLASS_CAT2(a, b) a##b
#define VANTOR_REGISTER_CLASS_CAT(a, b) VANTOR_REGISTER_CLASS_CAT2(a, b)
// Registers a class at static initialisation: VANTOR_REGISTER_CLASS("full.Name", Class, Base...).
#define VANTOR_REGISTER_CLASS(name, ...)                                                              \
    static const ::vantor::detail::ClassRegistrar<__VA_ARGS__> VANTOR_REGISTER_CLASS_CAT(s_vantorClass, \
                                                                                         __LINE__)(name)

}  // namespace vantor
