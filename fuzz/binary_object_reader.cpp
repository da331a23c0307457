// Fuzz target: the strict reader of the binary object format, with the resource package list
// layout as its schema. Any input must end in a tree or a refusal, never in a crash, a hang or
// an allocation out of proportion to the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/core/SerializeNrbf.h"

namespace {

const vantor::nrbf::Schema& PackageSchema() {
    using vantor::nrbf::MemberType;
    using vantor::nrbf::PrimitiveType;
    static const vantor::nrbf::Schema schema = [] {
        vantor::nrbf::Schema s;
        s.rootClass = "Vantor.AssetDataPackage+SerializeData";
        s.classes = {
            {"Vantor.AssetDataPackage+SerializeData",
             {{"m_Key", MemberType::String()},
              {"m_ABUnitArray", MemberType::ClassArray("Vantor.ABUnit")},
              {"m_AssetDataArray", MemberType::ClassArray("Vantor.AssetData")},
              {"m_BuildTime", MemberType::Of(PrimitiveType::Int64)}}},
            {"Vantor.ABUnit",
             {{"abName", MemberType::String()},
              {"abDepends", MemberType::StringArray()},
              {"md5", MemberType::String()},
              {"buildTime", MemberType::Of(PrimitiveType::Int64)},
              {"fileSize", MemberType::Of(PrimitiveType::Int32)}}},
            {"Vantor.AssetData",
             {{"m_AssetName", MemberType::String()},
              {"m_AbIndex", MemberType::Of(PrimitiveType::Int32)},
              {"m_AssetType", MemberType::Of(PrimitiveType::Int16)}}},
            // A self-referencing class and a primitive array, so that nesting and those
            // record kinds are reachable too.
            {"Vantor.Chain", {{"next", MemberType::ClassRef("Vantor.Chain")}, {"data", MemberType::PrimitiveArray(PrimitiveType::Double)}}},
        };
        return s;
    }();
    return schema;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& schema = PackageSchema();
    std::string why;
    auto node = vantor::nrbf::Read(std::span<const uint8_t>(data, size), schema, &why);
    if (node) {
        // A tree that was read must be writable again and read back the same way.
        auto bytes = vantor::nrbf::Write(*node, schema);
        if (!bytes || !vantor::nrbf::Read(*bytes, schema)) __builtin_trap();
    }
    return 0;
}
