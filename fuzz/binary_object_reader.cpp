// Fuzz target: the strict reader of the binary object format, with the resource package list
// layout as its schema. Any input must end in a tree or a refusal, never in a crash, a hang or
// an allocation out of proportion to the input.
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/core/serialization/SerializeNrbf.h"
#include "tests/framework/core/serialization/NrbfSamples.h"

namespace {

// The test schema of the resource package list, plus a self-referencing class and a primitive
// array, so that nesting and those record kinds are reachable too.
const vantor::nrbf::Schema& PackageSchema() {
    static const vantor::nrbf::Schema schema = [] {
        using vantor::nrbf::MemberType;
        using vantor::nrbf::PrimitiveType;
        vantor::nrbf::Schema s = vantor::test::PackageSchema();
        s.classes.push_back({"Vantor.Chain",
                             {{"next", MemberType::ClassRef("Vantor.Chain")},
                              {"data", MemberType::PrimitiveArray(PrimitiveType::Double)}}});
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
