#pragma once
// The published MS-NRBF binary object format (the .NET binary serialisation stream), as used by
// the packaged resource lists.
//
// The reader is strict on purpose, because the files come from outside the program (downloads
// and hot-update packages):
//  - it is given a Schema: the root class and the exact layout (member names, member types, in
//    order) of every class it may meet; any other class, a layout that differs in one member,
//    or a record kind outside the few the writer produces is refused;
//  - it creates no types by name: the result is a plain tree of Nodes that the caller maps onto
//    its own structures;
//  - every length and count (strings, member counts, array lengths, null runs) is checked
//    against the bytes left before anything is allocated;
//  - a class or array object may be referenced only once (strings may be shared), so the tree
//    has no cycles and cannot blow up; nesting is limited to kMaxDepth levels.
// Bytes after the end-of-message record are ignored, as the format's own readers do.
//
// The writer produces the same records in the layout the platform's own formatter uses: the
// root first, nested objects and arrays as references written after their holder, strings in
// line, single-dimension arrays as BinaryArray (classes), ArraySingleString and
// ArraySinglePrimitive records.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::nrbf {

// The primitive types the reader and writer handle (values of the format's own enumeration).
enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The declared type of a class member.
struct MemberType {
    enum class Kind : uint8_t { Primitive, String, Class, StringArray, PrimitiveArray, ClassArray };
    Kind kind = Kind::String;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive and PrimitiveArray
    std::string className;                            // Class and ClassArray (the element class)

    static MemberType Of(PrimitiveType p) { return {Kind::Primitive, p, {}}; }
    static MemberType String() { return {Kind::String, PrimitiveType::Int32, {}}; }
    static MemberType ClassRef(std::string name) { return {Kind::Class, PrimitiveType::Int32, std::move(name)}; }
    static MemberType StringArray() { return {Kind::StringArray, PrimitiveType::Int32, {}}; }
    static MemberType PrimitiveArray(PrimitiveType p) { return {Kind::PrimitiveArray, p, {}}; }
    static MemberType ClassArray(std::string element) { return {Kind::ClassArray, PrimitiveType::Int32, std::move(element)}; }
    bool operator==(const MemberType&) const = default;
};

struct MemberLayout {
    std::string name;
    MemberType type;
};

struct ClassLayout {
    std::string name;  // full class name, e.g. "Vantor.ABUnit" or "Vantor.AssetDataPackage+SerializeData"
    std::vector<MemberLayout> members;
};

struct Schema {
    std::string libraryName;  // written into the library record; the reader accepts any name
    std::string rootClass;
    std::vector<ClassLayout> classes;
    const ClassLayout* Find(std::string_view name) const;
};

// One value of the tree.
struct Node {
    enum class Kind : uint8_t { Null, Primitive, String, Class, Array };
    Kind kind = Kind::Null;
    PrimitiveType primitive = PrimitiveType::Int32;  // Primitive; also the element type of primitive arrays
    int64_t i = 0;     // integer and boolean primitives except UInt64
    uint64_t u = 0;    // UInt64
    double d = 0;      // Double and Single
    Kind element = Kind::Null;  // Array: the kind of its elements (Class, String or Primitive)
    std::string text;  // String: the text; Class: the class name; Array of classes: the element class
    std::vector<std::string> names;  // Class: member names, in layout order
    std::vector<Node> items;         // Class: member values; Array: elements

    static Node Null() { return {}; }
    static Node Bool(bool v);
    static Node Int(PrimitiveType type, int64_t v);  // any integer type but UInt64
    static Node Int32(int32_t v) { return Int(PrimitiveType::Int32, v); }
    static Node Int64(int64_t v) { return Int(PrimitiveType::Int64, v); }
    static Node Int16(int16_t v) { return Int(PrimitiveType::Int16, v); }
    static Node UInt64(uint64_t v);
    static Node Double(double v);
    static Node Single(float v);
    static Node String(std::string v);
    // A class object; the members must follow the class's layout when written.
    static Node Class(std::string name, std::vector<std::pair<std::string, Node>> members);
    // Arrays: of class objects (elements Class or Null), of strings (String or Null), of primitives.
    static Node ClassArray(std::string elementClass, std::vector<Node> elements);
    static Node StringArray(std::vector<Node> elements);
    static Node PrimitiveArray(PrimitiveType type, std::vector<Node> elements);

    bool isNull() const { return kind == Kind::Null; }
    // The member of a class node by name; null when absent (or not a class).
    const Node* Member(std::string_view name) const;
};

constexpr int kMaxDepth = 64;

// Reads one object graph. Returns nothing (and a reason in `error`) when the stream is not
// exactly what the schema allows.
std::optional<Node> Read(std::span<const uint8_t> bytes, const Schema& schema, std::string* error = nullptr);

// Writes the tree rooted at a class node of `schema.rootClass`. Returns nothing (and a reason)
// when a node does not match the schema.
std::optional<std::vector<uint8_t>> Write(const Node& root, const Schema& schema, std::string* error = nullptr);

}  // namespace vantor::nrbf
