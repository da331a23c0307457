#pragma once
// The short, readable name of a C++ type: its own name without namespaces, enclosing classes
// or template arguments ("Idle" for vantor::game::Idle, "Holder" for Holder<int>). Used where
// a class's simple name ends up in a message.
#include <string>
#include <typeinfo>

namespace vantor {

std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace vantor
