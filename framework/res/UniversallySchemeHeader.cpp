/*
 * Looks up a field's index by name, without adding unknown names to the map.
 */
#include "framework/res/UniversallySchemeHeader.h"

namespace vantor {

int TDUniversallySchemeHeader::GetFieldTypeIndex(const std::string& name) const {
    auto it = fieldTypeIndex.find(name);
    return it == fieldTypeIndex.end() ? 0 : it->second;
}

}  // namespace vantor
