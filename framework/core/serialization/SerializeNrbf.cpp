/*
 * Reads and writes a tree of Node values as a binary stream of records, limited to the classes,
 * members and types a Schema lists. Reading takes two passes: Parse collects objects by id and
 * checks them against their layouts, then Resolve follows the ids from the root to build the tree,
 * since a reference may precede its object. Writing works through a queue: a class record refers
 * to its object and array members by id, and these follow as records of their own. Both directions
 * stop at the first error. Layouts are held by pointer, so the schema must stay unchanged
 * meanwhile.
 */
#include "framework/core/serialization/SerializeNrbf.h"

#include <cstring>
#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace vantor::nrbf {

namespace {

// Record kinds of the format.
enum Rec : uint8_t {
    kHeader = 0,
    kClassWithId = 1,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleString = 17,
};

// Member type kinds of the format.
enum BinType : uint8_t {
    kBtPrimitive = 0,
    kBtString = 1,
    kBtClass = 4,
    kBtStringArray = 6,
    kBtPrimitiveArray = 7,
};

size_t PrimitiveSize(PrimitiveType p) {
    switch (p) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double: return 8;
    }
    return 0;
}

// Checks a raw type byte before it is cast to PrimitiveType. Without it an unknown type would have
// size 0, and the length check in PrimitiveArray would accept any non-negative length.
bool KnownPrimitive(uint8_t v) {
    switch (v) {
        case 1: case 2: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 15: case 16: return true;
        default: return false;
    }
}

// A member value or an array element as read, before references are resolved.
struct Slot {
    // A fresh slot is Null. Ref also covers an object written inline: the object goes into the
    // table and the slot keeps just its id.
    enum class K : uint8_t { Null, Value, Ref } k = K::Null;
    int32_t ref = 0;
    Node value;  // only for K::Value (primitives)
};

// An array element: null or a reference (primitive arrays keep their values apart).
struct Elem {
    bool isNull = true;
    int32_t ref = 0;
};

struct Obj {
    enum class K : uint8_t { String, Class, ClassArray, StringArray, PrimitiveArray } k = K::String;
    std::string text;                   // String text, or the element class of a class array
    const ClassLayout* layout = nullptr;  // Class
    PrimitiveType prim = PrimitiveType::Int32;
    std::vector<Slot> members;          // Class
    std::vector<Elem> elems;            // ClassArray, StringArray
    std::vector<Node> values;           // PrimitiveArray
    bool used = false;
};

// Good for a single Run, because position, error and object table are not reset. The span is not
// copied, so the bytes must outlive the Reader. Lengths are compared with left() before memory is
// reserved or bytes are copied.
class Reader {
public:
    Reader(std::span<const uint8_t> b, const Schema& s) : b_(b), s_(s) {}

    std::optional<Node> Run(std::string* error) {
        std::optional<Node> result;
        if (Parse()) {
            Node root;
            if (Resolve(root)) result = std::move(root);
        }
        if (!result && error) *error = err_;
        return result;
    }

private:
    std::span<const uint8_t> b_;
    const Schema& s_;
    size_t pos_ = 0;
    std::string err_;
    int32_t rootId_ = 0;
    std::unordered_map<int32_t, Obj> objects_;
    // Layouts by the id of the object that spelled them out; kClassWithId records look them up
    // here.
    std::unordered_map<int32_t, const ClassLayout*> metadata_;
    std::unordered_set<int32_t> libraries_;

    // pos_ never exceeds the size, because it is advanced only after a check against left(); the
    // subtraction therefore cannot wrap.
    size_t left() const { return b_.size() - pos_; }

    // Keeps the first reason, which is the closest to the cause, and returns false so that callers
    // can return the call itself. During Resolve the byte shown is where parsing stopped, not
    // where the object lies.
    bool Fail(const std::string& why) {
        if (err_.empty()) err_ = why + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }

    bool Bytes(void* dst, size_t n) {
        if (n > left()) return Fail("unexpected end of data");
        std::memcpy(dst, b_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool U8(uint8_t& v) { return Bytes(&v, 1); }
    bool I32(int32_t& v) {
        uint8_t x[4] = {};
        if (!Bytes(x, 4)) return false;
        v = static_cast<int32_t>(uint32_t{x[0]} | (uint32_t{x[1]} << 8) | (uint32_t{x[2]} << 16) | (uint32_t{x[3]} << 24));
        return true;
    }
    // Reads a count and refuses it if that many units could not fit in the rest of the input, so a
    // few damaged bytes cannot cause a huge allocation. The product is taken in 64 bits to avoid
    // wrapping. With 100 bytes left and unit 1, 100 passes and 101 fails.
    bool Count(int32_t& v, size_t unit, const char* what) {
        if (!I32(v)) return false;
        if (v < 0) return Fail(std::string("negative ") + what);
        if (static_cast<uint64_t>(v) * unit > left()) return Fail(std::string(what) + " larger than the data left");
        return true;
    }
    bool Id(int32_t& v) {
        if (!I32(v)) return false;
        if (v == 0) return Fail("object id 0");
        return true;
    }
    // The length comes in groups of seven bits, lowest first, and the top bit of a byte says that
    // another follows. The bytes AC 02 give 44 + (2 << 7) = 300.
    bool String(std::string& s) {
        uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t c = 0;
            if (!U8(c)) return false;
            // A fifth byte may add only three bits, since 28 + 3 = 31. The mask also covers the
            // continuation bit, so a sixth byte is never read and the shift stays below 32.
            if (shift == 28 && (c & 0xF8u) != 0) return Fail("string length out of range");
            len |= uint32_t{c & 0x7Fu} << shift;
            if ((c & 0x80u) == 0) break;
        }
        if (len > left()) return Fail("string longer than the data left");
        s.assign(reinterpret_cast<const char*>(b_.data() + pos_), len);
        pos_ += len;
        return true;
    }
    bool Primitive(PrimitiveType p, Node& n) {
        uint8_t x[8] = {};
        const size_t size = PrimitiveSize(p);
        if (!Bytes(x, size)) return false;
        uint64_t u = 0;
        for (size_t i = 0; i < size; ++i) u |= uint64_t{x[i]} << (8 * i);
        n = Node();
        n.kind = Node::Kind::Primitive;
        n.primitive = p;
        switch (p) {
            case PrimitiveType::Boolean:
                if (u > 1) return Fail("boolean that is neither 0 nor 1");
                n.i = static_cast<int64_t>(u);
                break;
            case PrimitiveType::Byte: case PrimitiveType::UInt16: case PrimitiveType::UInt32: n.i = static_cast<int64_t>(u); break;
            // The narrowing cast brings the sign back: the Int16 bytes FE FF give u = 65534, which
            // becomes -2. The unsigned types above go to i without sign extension.
            case PrimitiveType::SByte: n.i = static_cast<int8_t>(u); break;
            case PrimitiveType::Int16: n.i = static_cast<int16_t>(u); break;
            case PrimitiveType::Int32: n.i = static_cast<int32_t>(u); break;
            case PrimitiveType::Int64: n.i = static_cast<int64_t>(u); break;
            case PrimitiveType::UInt64: n.u = u; break;
            case PrimitiveType::Single: {
                // Copies the bit pattern, since a numeric cast would turn the bits into another
                // number. Widening to double is exact, so Writer gets the same value when it
                // narrows d again.
                float f;
                const uint32_t w = static_cast<uint32_t>(u);
                std::memcpy(&f, &w, 4);
                n.d = f;
                break;
            }
            case PrimitiveType::Double: std::memcpy(&n.d, &u, 8); break;
        }
        return true;
    }

    bool Library() {
        int32_t id = 0;
        std::string name;
        if (!Id(id) || !String(name)) return false;
        if (!libraries_.insert(id).second) return Fail("library id used twice");
        return true;
    }
    // A library record must come before the first use of its id; NextRecord allows for that by
    // reading such records in front of any other.
    bool DeclaredLibrary() {
        int32_t lib = 0;
        if (!I32(lib)) return false;
        if (!libraries_.count(lib)) return Fail("unknown library");
        return true;
    }
    // A record kind byte; library records in front of it are read on the way.
    bool NextRecord(uint8_t& rec) {
        for (;;) {
            if (!U8(rec)) return false;
            if (rec != kBinaryLibrary) return true;
            if (!Library()) return false;
        }
    }
    // Null means the id was taken and the error is set. The pointer stays valid while other
    // objects are added, because unordered_map does not move its elements when it grows; Class
    // depends on this.
    Obj* NewObject(int32_t id) {
        auto [it, fresh] = objects_.try_emplace(id);
        if (!fresh) {
            Fail("object id used twice");
            return nullptr;
        }
        return &it->second;
    }

    bool Parse() {
        uint8_t rec = 0;
        int32_t headerId = 0, major = 0, minor = 0;
        if (!U8(rec)) return false;
        if (rec != kHeader) return Fail("no stream header");
        if (!I32(rootId_) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
        if (major != 1 || minor != 0) return Fail("unknown format version");
        for (;;) {
            // Top-level records are read at depth 0 until the end record. Running out of data
            // before it is an error, and bytes after it are not looked at.
            if (!NextRecord(rec)) return false;
            if (rec == kMessageEnd) return true;
            int32_t id = 0;
            if (!Object(rec, 0, id)) return false;
        }
    }

    // One object record (class, string or array) whose kind byte was read.
    bool Object(uint8_t rec, int depth, int32_t& id) {
        // Object, Class, Value and Elements call each other for inline objects, so this test
        // bounds the call stack on nested input.
        if (depth > kMaxDepth) return Fail("objects nested too deeply");
        switch (rec) {
            case kClassWithMembersAndTypes:
            case kClassWithId: return Class(rec, depth, id);
            case kBinaryObjectString: return StringObject(id);
            case kBinaryArray: return ClassArray(depth, id);
            case kArraySingleString: return StringArray(depth, id);
            case kArraySinglePrimitive: return PrimitiveArray(id);
            default: return Fail("record kind " + std::to_string(rec) + " not accepted");
        }
    }

    bool StringObject(int32_t& id) {
        std::string text;
        if (!Id(id) || !String(text)) return false;
        Obj* o = NewObject(id);
        if (!o) return false;
        o->k = Obj::K::String;
        o->text = std::move(text);
        return true;
    }

    // Checks one type byte and reads whatever extra data that type carries, so the position is
    // right for the next member. Primitive kinds are followed by a type byte, class kinds by a
    // name and a library id, string kinds by nothing.
    bool MemberTypeInfo(const MemberType& want, uint8_t bt) {
        uint8_t p = 0;
        std::string name;
        switch (want.kind) {
            case MemberType::Kind::Primitive:
            case MemberType::Kind::PrimitiveArray:
                if (bt != (want.kind == MemberType::Kind::Primitive ? kBtPrimitive : kBtPrimitiveArray))
                    return Fail("member type differs from the layout");
                if (!U8(p)) return false;
                if (p != static_cast<uint8_t>(want.primitive)) return Fail("member primitive type differs from the layout");
                return true;
            case MemberType::Kind::String:
                return bt == kBtString || Fail("member type differs from the layout");
            case MemberType::Kind::StringArray:
                return bt == kBtStringArray || Fail("member type differs from the layout");
            case MemberType::Kind::Class:
            case MemberType::Kind::ClassArray: {
                if (bt != kBtClass) return Fail("member type differs from the layout");
                if (!String(name) || !DeclaredLibrary()) return false;
                // A class array is announced under its element name with "[]" added, so a layout
                // class Item is expected as Item[].
                const std::string expect = want.kind == MemberType::Kind::Class ? want.className : want.className + "[]";
                return name == expect || Fail("member class differs from the layout");
            }
        }
        return Fail("member type differs from the layout");
    }

    // Handles both class records. The full form spells out name, members and types and must match
    // the layout exactly, in order; the short form names an earlier full record and reuses its
    // layout. In both, the member values follow in layout order.
    bool Class(uint8_t rec, int depth, int32_t& id) {
        const ClassLayout* layout = nullptr;
        if (rec == kClassWithId) {
            int32_t meta = 0;
            if (!Id(id) || !I32(meta)) return false;
            auto it = metadata_.find(meta);
            if (it == metadata_.end()) return Fail("class record refers to unknown metadata");
            layout = it->second;
        } else {
            std::string name;
            int32_t count = 0;
            if (!Id(id) || !String(name) || !Count(count, 1, "member count")) return false;
            layout = s_.Find(name);
            if (!layout) return Fail("class not accepted: " + name);
            if (static_cast<size_t>(count) != layout->members.size()) return Fail("member count differs from the layout of " + name);
            for (const auto& m : layout->members) {
                std::string member;
                if (!String(member)) return false;
                if (member != m.name) return Fail("member name differs from the layout of " + name);
            }
            std::vector<uint8_t> types(static_cast<size_t>(count));
            if (!Bytes(types.data(), types.size())) return false;
            for (size_t k = 0; k < types.size(); ++k)
                if (!MemberTypeInfo(layout->members[k].type, types[k])) return false;
            if (!DeclaredLibrary()) return false;
            // Stored before the members are read, so an object of the same class nested inside
            // this one can already use the short form.
            metadata_[id] = layout;
        }
        // Registered before the members are read, so a nested object that repeats this id is
        // refused.
        Obj* o = NewObject(id);
        if (!o) return false;
        o->k = Obj::K::Class;
        o->layout = layout;
        std::vector<Slot> members(layout->members.size());
        for (size_t k = 0; k < members.size(); ++k)
            if (!Value(layout->members[k].type, members[k], depth)) return false;
        o->members = std::move(members);  // map entries stay put while nested objects are added
        return true;
    }

    // Primitive members are raw bytes with no record kind in front; the rest start with a record.
    // An inline object and a reference both leave a Ref with an id, so the resolving pass handles
    // them alike.
    bool Value(const MemberType& t, Slot& out, int depth) {
        if (t.kind == MemberType::Kind::Primitive) {
            out.k = Slot::K::Value;
            return Primitive(t.primitive, out.value);
        }
        uint8_t rec = 0;
        if (!NextRecord(rec)) return false;
        if (rec == kObjectNull) {
            out.k = Slot::K::Null;
            return true;
        }
        if (rec == kMemberReference) {
            out.k = Slot::K::Ref;
            return Id(out.ref);
        }
        // Compares the record kind with the member's declared type before reading on. For a
        // reference this has to wait for BuildRef, as the object may not have been read yet.
        bool fits = false;
        switch (t.kind) {
            case MemberType::Kind::String: fits = rec == kBinaryObjectString; break;
            case MemberType::Kind::Class: fits = rec == kClassWithMembersAndTypes || rec == kClassWithId; break;
            case MemberType::Kind::ClassArray: fits = rec == kBinaryArray; break;
            case MemberType::Kind::StringArray: fits = rec == kArraySingleString; break;
            case MemberType::Kind::PrimitiveArray: fits = rec == kArraySinglePrimitive; break;
            default: break;
        }
        if (!fits) return Fail("record kind " + std::to_string(rec) + " not accepted for this member");
        out.k = Slot::K::Ref;
        return Object(rec, depth + 1, out.ref);
    }

    // Elements of an object or string array: records, nulls and runs of nulls.
    bool Elements(int32_t length, bool classes, int depth, std::vector<Elem>& out) {
        out.reserve(static_cast<size_t>(length));
        while (out.size() < static_cast<size_t>(length)) {
            const size_t room = static_cast<size_t>(length) - out.size();
            uint8_t rec = 0;
            if (!NextRecord(rec)) return false;
            if (rec == kObjectNull) {
                out.push_back({});
            } else if (rec == kObjectNullMultiple256 || rec == kObjectNullMultiple) {
                int32_t n = 0;
                if (rec == kObjectNullMultiple256) {
                    uint8_t c = 0;
                    if (!U8(c)) return false;
                    n = c;
                } else if (!I32(n)) {
                    return false;
                }
                // A run may not go past the declared length: with 3 places left, a run of 4 is
                // refused. A run of 0 is refused as well, since it would add nothing.
                if (n < 1 || static_cast<size_t>(n) > room) return Fail("null run beyond the array");
                out.resize(out.size() + static_cast<size_t>(n));
            } else if (rec == kMemberReference) {
                Elem e{false, 0};
                if (!Id(e.ref)) return false;
                out.push_back(e);
            } else if (classes ? (rec == kClassWithMembersAndTypes || rec == kClassWithId) : rec == kBinaryObjectString) {
                Elem e{false, 0};
                if (!Object(rec, depth + 1, e.ref)) return false;
                out.push_back(e);
            } else {
                return Fail("record kind " + std::to_string(rec) + " not accepted in an array");
            }
        }
        return true;
    }

    bool ClassArray(int depth, int32_t& id) {
        uint8_t arrayType = 0, bt = 0;
        int32_t rank = 0, length = 0;
        std::string element;
        if (!Id(id) || !U8(arrayType) || !I32(rank)) return false;
        if (arrayType != 0 || rank != 1) return Fail("only single-dimension arrays are accepted");
        if (!Count(length, 1, "array length") || !U8(bt)) return false;
        if (bt != kBtClass) return Fail("only arrays of classes are accepted as BinaryArray");
        if (!String(element) || !DeclaredLibrary()) return false;
        if (!s_.Find(element)) return Fail("array of a class not accepted: " + element);
        // The id is claimed before the elements are read, so an element cannot reuse it; the
        // contents are filled in once they are complete.
        if (!NewObject(id)) return false;
        std::vector<Elem> elems;
        if (!Elements(length, true, depth, elems)) return false;
        Obj& o = objects_[id];
        o.k = Obj::K::ClassArray;
        o.text = std::move(element);
        o.elems = std::move(elems);
        return true;
    }

    bool StringArray(int depth, int32_t& id) {
        int32_t length = 0;
        if (!Id(id) || !Count(length, 1, "array length")) return false;
        if (!NewObject(id)) return false;
        std::vector<Elem> elems;
        if (!Elements(length, false, depth, elems)) return false;
        Obj& o = objects_[id];
        o.k = Obj::K::StringArray;
        o.elems = std::move(elems);
        return true;
    }

    bool PrimitiveArray(int32_t& id) {
        int32_t length = 0;
        uint8_t p = 0;
        if (!Id(id) || !I32(length) || !U8(p)) return false;
        if (!KnownPrimitive(p)) return Fail("primitive type not accepted");
        const auto type = static_cast<PrimitiveType>(p);
        // The bytes per element depend on the type, which comes after the length in the stream, so
        // the check is made here instead of in Count. Ten doubles need 80 bytes left.
        if (length < 0 || static_cast<uint64_t>(length) * PrimitiveSize(type) > left())
            return Fail("array length larger than the data left");
        Obj* o = NewObject(id);
        if (!o) return false;
        o->k = Obj::K::PrimitiveArray;
        o->prim = type;
        o->values.resize(static_cast<size_t>(length));
        for (auto& v : o->values)
            if (!Primitive(type, v)) return false;
        return true;
    }

    // ---- resolution -------------------------------------------------------------------------

    Obj* Take(int32_t ref, bool once) {
        auto it = objects_.find(ref);
        if (it == objects_.end()) {
            Fail("reference to a missing object");
            return nullptr;
        }
        if (once) {
            if (it->second.used) {
                Fail("object referenced more than once");
                return nullptr;
            }
            it->second.used = true;
        }
        return &it->second;
    }

    // Fills names and items side by side in layout order, the shape ClassRecord expects when the
    // tree is written again. items is sized up front because Build assigns by index.
    bool BuildClass(Obj& o, Node& out, int depth) {
        out = Node();
        out.kind = Node::Kind::Class;
        out.text = o.layout->name;
        out.names.reserve(o.members.size());
        out.items.resize(o.members.size());
        for (size_t k = 0; k < o.members.size(); ++k) {
            out.names.push_back(o.layout->members[k].name);
            if (!Build(o.members[k], o.layout->members[k].type, out.items[k], depth + 1)) return false;
        }
        return true;
    }

    bool BuildRef(int32_t ref, const MemberType& t, Node& out, int depth) {
        // Parsing has its own depth limit, but flat records can still form a long chain through
        // references, so the depth is counted again here.
        if (depth > kMaxDepth) return Fail("objects nested too deeply");
        const bool once = t.kind != MemberType::Kind::String;
        Obj* o = Take(ref, once);
        if (!o) return false;
        // A reference says nothing about the type of its target, so the object's kind, and where
        // there is one its class or element type, is compared with what the member declares.
        switch (t.kind) {
            case MemberType::Kind::String:
                if (o->k != Obj::K::String) return Fail("a string member refers to another kind of object");
                out = Node::String(o->text);
                return true;
            case MemberType::Kind::Class:
                if (o->k != Obj::K::Class || o->layout->name != t.className)
                    return Fail("a class member refers to another kind of object");
                return BuildClass(*o, out, depth);
            case MemberType::Kind::ClassArray: {
                if (o->k != Obj::K::ClassArray || o->text != t.className)
                    return Fail("an array member refers to another kind of object");
                out = Node::ClassArray(t.className, std::vector<Node>(o->elems.size()));
                const MemberType elem = MemberType::ClassRef(t.className);
                for (size_t k = 0; k < o->elems.size(); ++k)
                    if (!o->elems[k].isNull && !BuildRef(o->elems[k].ref, elem, out.items[k], depth + 1)) return false;
                return true;
            }
            case MemberType::Kind::StringArray: {
                if (o->k != Obj::K::StringArray) return Fail("a string array member refers to another kind of object");
                std::vector<Node> items(o->elems.size());
                for (size_t k = 0; k < o->elems.size(); ++k)
                    if (!o->elems[k].isNull && !BuildRef(o->elems[k].ref, MemberType::String(), items[k], depth + 1))
                        return false;
                out = Node::StringArray(std::move(items));
                return true;
            }
            case MemberType::Kind::PrimitiveArray:
                if (o->k != Obj::K::PrimitiveArray || o->prim != t.primitive)
                    return Fail("a primitive array member refers to another kind of object");
                // The values can be moved out because Take lets a primitive array be used only
                // once. The string case above copies, since other members may refer to the same
                // object.
                out = Node::PrimitiveArray(t.primitive, std::move(o->values));
                return true;
            default: return Fail("unexpected member type");
        }
    }

    bool Build(const Slot& s, const MemberType& t, Node& out, int depth) {
        switch (s.k) {
            case Slot::K::Value: out = s.value; return true;
            case Slot::K::Null: out = Node::Null(); return true;
            case Slot::K::Ref: return BuildRef(s.ref, t, out, depth);
        }
        return false;
    }

    // The root is marked as used like other objects, so a member that refers back to it is
    // refused. Objects that nothing refers to are left out without an error.
    bool Resolve(Node& root) {
        Obj* o = Take(rootId_, true);
        if (!o) return false;
        if (o->k != Obj::K::Class || o->layout->name != s_.rootClass) return Fail("the root is not a " + s_.rootClass);
        return BuildClass(*o, root, 0);
    }
};

// ---- writer ---------------------------------------------------------------------------------

class Writer {
public:
    explicit Writer(const Schema& s) : s_(s) {}

    // On success the buffer is moved out, so a Writer is good for one Run. After a failure the
    // partly filled buffer stays behind and only the reason is handed over.
    std::optional<std::vector<uint8_t>> Run(const Node& root, std::string* error) {
        std::optional<std::vector<uint8_t>> result;
        if (Top(root)) result = std::move(out_);
        else if (error) *error = err_;
        return result;
    }

private:
    // A value whose id was already written in a reference, but whose record is still to come. node
    // points into the caller's tree, which must stay unchanged until Run returns.
    struct Pending {
        const Node* node;
        MemberType type;
        int32_t id = 0;
    };
    const Schema& s_;
    std::vector<uint8_t> out_;
    std::string err_;
    int32_t next_ = 3;  // 1 is the root, 2 the library
    static constexpr int32_t kLib = 2;
    // Id of the first record written for each class name; later objects of the class refer to it
    // instead of repeating the member list.
    std::map<std::string, int32_t> meta_;
    std::deque<Pending> queue_;

    bool Fail(std::string why) {
        if (err_.empty()) err_ = std::move(why);
        return false;
    }
    void U8(uint8_t v) { out_.push_back(v); }
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void String(const std::string& s) {
        auto len = static_cast<uint32_t>(s.size());
        // The body runs at least once, so an empty string still writes its length byte 0. A length
        // of 300 goes out as AC 02: the low seven bits, 44, with 0x80 added, then 2.
        do {
            uint8_t c = len & 0x7Fu;
            len >>= 7;
            if (len) c |= 0x80u;
            out_.push_back(c);
        } while (len);
        out_.insert(out_.end(), s.begin(), s.end());
    }
    bool Primitive(const Node& n, PrimitiveType p) {
        if (n.kind != Node::Kind::Primitive || n.primitive != p) return Fail("a primitive value does not match its type");
        uint64_t u = 0;
        switch (p) {
            case PrimitiveType::UInt64: u = n.u; break;
            case PrimitiveType::Double: std::memcpy(&u, &n.d, 8); break;
            case PrimitiveType::Single: {
                const float f = static_cast<float>(n.d);
                uint32_t w;
                std::memcpy(&w, &f, 4);
                u = w;
                break;
            }
            // Signed values are sign-extended to 64 bits, and the loop below writes only as many
            // low bytes as the type has: Int16 -2 goes out as FE FF.
            default: u = static_cast<uint64_t>(n.i); break;
        }
        for (size_t i = 0; i < PrimitiveSize(p); ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return true;
    }
    // Writes the extra data per member that Reader::MemberTypeInfo reads; the two must stay in
    // step. Strings and string arrays have none.
    void TypeInfo(const MemberType& t) {
        switch (t.kind) {
            case MemberType::Kind::Primitive:
            case MemberType::Kind::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
            case MemberType::Kind::Class: String(t.className); I32(kLib); break;
            case MemberType::Kind::ClassArray: String(t.className + "[]"); I32(kLib); break;
            default: break;
        }
    }
    static uint8_t BinTypeOf(const MemberType& t) {
        switch (t.kind) {
            case MemberType::Kind::Primitive: return kBtPrimitive;
            case MemberType::Kind::String: return kBtString;
            case MemberType::Kind::Class:
            case MemberType::Kind::ClassArray: return kBtClass;
            case MemberType::Kind::StringArray: return kBtStringArray;
            case MemberType::Kind::PrimitiveArray: return kBtPrimitiveArray;
        }
        return kBtString;
    }

    bool Top(const Node& root) {
        if (root.kind != Node::Kind::Class || root.text != s_.rootClass) return Fail("the root is not a " + s_.rootClass);
        U8(kHeader);
        // Root id 1, header id -1, then version 1 and 0; Reader refuses other version numbers.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        U8(kBinaryLibrary);
        I32(kLib);
        String(s_.libraryName);
        if (!ClassRecord(root, 1)) return false;
        // Writing a queued value may queue more, so this runs until nothing is left. Because
        // values wait in a queue rather than being written by recursion, a deep tree does not
        // deepen the call stack.
        while (!queue_.empty()) {
            const Pending p = queue_.front();
            queue_.pop_front();
            if (!Deferred(p)) return false;
        }
        U8(kMessageEnd);
        return true;
    }

    bool ClassRecord(const Node& n, int32_t id) {
        const ClassLayout* layout = s_.Find(n.text);
        if (!layout) return Fail("class not in the schema: " + n.text);
        if (n.names.size() != layout->members.size() || n.items.size() != layout->members.size())
            return Fail("members of " + n.text + " do not follow its layout");
        // Names are compared by position, so members in another order are refused even if the set
        // is the same. The values below are written without names and depend on this order.
        for (size_t k = 0; k < n.names.size(); ++k)
            if (n.names[k] != layout->members[k].name) return Fail("members of " + n.text + " do not follow its layout");
        // The first object of a class writes the full layout, and later ones point to it. If the
        // first has id 4 and the second id 7, the second writes just the record kind, 7 and 4
        // before its values.
        auto it = meta_.find(n.text);
        if (it != meta_.end()) {
            U8(kClassWithId);
            I32(id);
            I32(it->second);
        } else {
            meta_[n.text] = id;
            U8(kClassWithMembersAndTypes);
            I32(id);
            String(layout->name);
            I32(static_cast<int32_t>(layout->members.size()));
            for (const auto& m : layout->members) String(m.name);
            for (const auto& m : layout->members) U8(BinTypeOf(m.type));
            for (const auto& m : layout->members) TypeInfo(m.type);
            I32(kLib);
        }
        for (size_t k = 0; k < n.items.size(); ++k)
            if (!Member(n.items[k], layout->members[k].type)) return false;
        return true;
    }

    // Primitives go out raw, and a null or a string gets its record right here. Larger values
    // write a reference and join the queue, taking their id at once: for a root with a string, an
    // object and a string the ids are 3, 4 and 5, and the ids inside that object start at 6.
    bool Member(const Node& v, const MemberType& t) {
        if (t.kind == MemberType::Kind::Primitive) return Primitive(v, t.primitive);
        if (v.isNull()) {
            U8(kObjectNull);
            return true;
        }
        if (t.kind == MemberType::Kind::String) {
            if (v.kind != Node::Kind::String) return Fail("a string member holds another kind of value");
            U8(kBinaryObjectString);
            I32(next_++);
            String(v.text);
            return true;
        }
        const bool ok =
            (t.kind == MemberType::Kind::Class && v.kind == Node::Kind::Class && v.text == t.className) ||
            (t.kind == MemberType::Kind::ClassArray && v.kind == Node::Kind::Array &&
             v.element == Node::Kind::Class && v.text == t.className) ||
            (t.kind == MemberType::Kind::StringArray && v.kind == Node::Kind::Array && v.element == Node::Kind::String) ||
            (t.kind == MemberType::Kind::PrimitiveArray && v.kind == Node::Kind::Array &&
             v.element == Node::Kind::Primitive && v.primitive == t.primitive);
        if (!ok) return Fail("a member holds a value that does not match its type");
        U8(kMemberReference);
        const int32_t id = next_++;
        I32(id);
        queue_.push_back({&v, t, id});
        return true;
    }

    // Writes the pending run of nulls in its shortest form and resets the count; a run of 0 writes
    // nothing. A single null takes one byte, 2 to 255 take two, and longer runs take five.
    void Nulls(size_t& run) {
        if (run == 1) {
            U8(kObjectNull);
        } else if (run > 1 && run < 256) {
            U8(kObjectNullMultiple256);
            U8(static_cast<uint8_t>(run));
        } else if (run >= 256) {
            U8(kObjectNullMultiple);
            I32(static_cast<int32_t>(run));
        }
        run = 0;
    }

    bool Deferred(const Pending& p) {
        const Node& v = *p.node;
        switch (p.type.kind) {
            case MemberType::Kind::Class: return ClassRecord(v, p.id);
            case MemberType::Kind::ClassArray: {
                U8(kBinaryArray);
                I32(p.id);
                U8(0);  // single dimension
                I32(1);
                I32(static_cast<int32_t>(v.items.size()));
                U8(kBtClass);
                String(p.type.className);
                I32(kLib);
                size_t run = 0;
                for (const auto& e : v.items) {
                    if (e.isNull()) {
                        ++run;
                        continue;
                    }
                    // Nulls before this element have to go out first to keep the positions: null,
                    // null, A, null becomes a run of two, a reference and a single null.
                    Nulls(run);
                    if (e.kind != Node::Kind::Class || e.text != p.type.className)
                        return Fail("an element of a " + p.type.className + " array is another kind of value");
                    U8(kMemberReference);
                    const int32_t id = next_++;
                    I32(id);
                    queue_.push_back({&e, MemberType::ClassRef(p.type.className), id});
                }
                // Trailing nulls are still only counted at this point; without this call the array
                // would end short of its declared length.
                Nulls(run);
                return true;
            }
            case MemberType::Kind::StringArray: {
                U8(kArraySingleString);
                I32(p.id);
                I32(static_cast<int32_t>(v.items.size()));
                size_t run = 0;
                for (const auto& e : v.items) {
                    if (e.isNull()) {
                        ++run;
                        continue;
                    }
                    Nulls(run);
                    if (e.kind != Node::Kind::String) return Fail("an element of a string array is not a string");
                    U8(kBinaryObjectString);
                    I32(next_++);
                    String(e.text);
                }
                Nulls(run);
                return true;
            }
            case MemberType::Kind::PrimitiveArray: {
                U8(kArraySinglePrimitive);
                I32(p.id);
                I32(static_cast<int32_t>(v.items.size()));
                U8(static_cast<uint8_t>(p.type.primitive));
                for (const auto& e : v.items)
                    if (!Primitive(e, p.type.primitive)) return false;
                return true;
            }
            default: return Fail("unexpected deferred value");
        }
    }
};

}  // namespace

// A linear search in which the first match wins; null means the class is not in the schema. The
// result points into classes, so it may dangle once that vector changes.
const ClassLayout* Schema::Find(std::string_view name) const {
    for (const auto& c : classes)
        if (c.name == name) return &c;
    return nullptr;
}

Node Node::Bool(bool v) { return Int(PrimitiveType::Boolean, v ? 1 : 0); }
// Meant for the types kept in i; Writer takes UInt64 from u and the floating types from d.
Node Node::Int(PrimitiveType type, int64_t v) {
    Node n;
    n.kind = Kind::Primitive;
    n.primitive = type;
    n.i = v;
    return n;
}
Node Node::UInt64(uint64_t v) {
    Node n;
    n.kind = Kind::Primitive;
    n.primitive = PrimitiveType::UInt64;
    n.u = v;
    return n;
}
Node Node::Double(double v) {
    Node n;
    n.kind = Kind::Primitive;
    n.primitive = PrimitiveType::Double;
    n.d = v;
    return n;
}
Node Node::Single(float v) {
    Node n = Double(v);
    n.primitive = PrimitiveType::Single;
    return n;
}
Node Node::String(std::string v) {
    Node n;
    n.kind = Kind::String;
    n.text = std::move(v);
    return n;
}
// names and items grow in step, so the same index gives a member's name and value. The order must
// be that of the layout, or ClassRecord refuses the node.
Node Node::Class(std::string name, std::vector<std::pair<std::string, Node>> members) {
    Node n;
    n.kind = Kind::Class;
    n.text = std::move(name);
    for (auto& [k, v] : members) {
        n.names.push_back(std::move(k));
        n.items.push_back(std::move(v));
    }
    return n;
}
Node Node::ClassArray(std::string elementClass, std::vector<Node> elements) {
    Node n;
    n.kind = Kind::Array;
    n.element = Kind::Class;
    n.text = std::move(elementClass);
    n.items = std::move(elements);
    return n;
}
Node Node::StringArray(std::vector<Node> elements) {
    Node n;
    n.kind = Kind::Array;
    n.element = Kind::String;
    n.items = std::move(elements);
    return n;
}
Node Node::PrimitiveArray(PrimitiveType type, std::vector<Node> elements) {
    Node n;
    n.kind = Kind::Array;
    n.element = Kind::Primitive;
    n.primitive = type;
    n.items = std::move(elements);
    return n;
}

// Null if the node is not a class or has no such member; a member that is present but null gives a
// pointer to its Node instead. The pointer goes into items and lasts only while that vector is
// unchanged.
const Node* Node::Member(std::string_view name) const {
    if (kind != Kind::Class) return nullptr;
    for (size_t k = 0; k < names.size() && k < items.size(); ++k)
        if (names[k] == name) return &items[k];
    return nullptr;
}

std::optional<Node> Read(std::span<const uint8_t> bytes, const Schema& schema, std::string* error) {
    return Reader(bytes, schema).Run(error);
}

std::optional<std::vector<uint8_t>> Write(const Node& root, const Schema& schema, std::string* error) {
    return Writer(schema).Run(root, error);
}

}  // namespace vantor::nrbf
