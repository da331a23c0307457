#pragma once
// A table's header as a description of its own: the table's name, the type of each field and
// the index of each field by name. A facility for tools and generic table code; the game's
// tables read their columns through DataStreamReader and their row types' field maps instead.
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/res/DataStreamReader.h"

namespace vantor {

struct TDUniversallySchemeHeader {
    std::string tableName;
    std::vector<DataStreamReader::FieldType> fieldTypes;
    std::unordered_map<std::string, int> fieldTypeIndex;  // field name -> index

    // The index of the named field, or 0 for a name the header lacks. 0 is also the first
    // field's index: code that must tell the two apart looks in fieldTypeIndex itself.
    int GetFieldTypeIndex(const std::string& name) const;
};

}  // namespace vantor
