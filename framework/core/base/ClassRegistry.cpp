#include "framework/core/base/ClassRegistry.h"

namespace vantor {

std::vector<std::unique_ptr<ClassInfo>>& ClassRegistry::Entries() {
    static std::vector<std::unique_ptr<ClassInfo>> entries;
    return entries;
}

std::string ClassRegistry::SimpleNameOf(std::string_view fullName) {
    size_t start = 0;
    const size_t dot = fullName.rfind('.');
    const size_t colons = fullName.rfind("::");
    if (dot != std::string_view::npos) start = dot + 1;
    if (colons != std::string_view::npos && colons + 2 > start) start = colons + 2;
    return std::string(fullName.substr(start));
}

void ClassRegistry::Add(ClassInfo info) {
    auto& entries = Entries();
    for (auto& entry : entries) {
        if (entry->fullName() == info.fullName()) {
            *entry = std::move(info);
            return;
        }
    }
    entries.push_back(std::make_unique<ClassInfo>(std::move(info)));
}

void ClassRegistry::Unregister(std::string_view fullName) {
    auto& entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->fullName() == fullName) {
            entries.erase(it);
            return;
        }
    }
}

const ClassInfo* ClassRegistry::Find(std::string_view typeName) {
    const auto& entries = Entries();
    for (const auto& entry : entries) {
        if (entry->fullName() == typeName) return entry.get();
    }
    for (const auto& entry : entries) {
        if (entry->simpleName() == typeName) return entry.get();
    }
    return nullptr;
}

}  // namespace vantor
