/*
 * Supplies the binary format tests with one schema and two inputs made independently of each
 * other: a node tree to hand to the writer, and raw bytes to hand to the reader. Tree and bytes
 * both follow the member order set by the schema, so a change to one has to be carried into the
 * others. The bytes come from a chained builder that only appends and checks nothing, which leaves
 * record order and object ids to its caller. Tests patch these bytes by offset and by search
 * pattern, so a change of layout here also moves their targets.
 */
#pragma once
// The resource package list layout used as the binary object format's test schema, a tree of it,
// and a hand-assembled stream in the form the platform's formatter writes (written byte by byte
// here, independent of our writer).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/serialization/SerializeNrbf.h"

namespace vantor::test {

inline nrbf::Schema PackageSchema() {
    using nrbf::MemberType;
    using nrbf::PrimitiveType;
    // Member order matters: values carry no names in the stream, so the reader can only match them
    // to members by position.
    nrbf::Schema s;
    s.libraryName = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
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
    };
    return s;
}

// With nullDepends set, the depends argument is dropped and the member becomes a null reference.
// That is a different value from an empty string array, and the tree needs both a filled and a
// null one.
inline nrbf::Node Unit(const std::string& name, std::vector<nrbf::Node> depends, bool nullDepends = false) {
    using nrbf::Node;
    return Node::Class("Vantor.ABUnit", {{"abName", Node::String(name)},
                                         {"abDepends", nullDepends ? Node::Null() : Node::StringArray(std::move(depends))},
                                         {"md5", Node::String("md5-" + name)},
                                         {"buildTime", Node::Int64(637000000000000000)},
                                         {"fileSize", Node::Int32(4096)}});
}

inline nrbf::Node Asset(const std::string& name, int32_t index, int16_t type) {
    using nrbf::Node;
    return Node::Class("Vantor.AssetData",
                       {{"m_AssetName", Node::String(name)}, {"m_AbIndex", Node::Int32(index)}, {"m_AssetType", Node::Int16(type)}});
}

// Covers the awkward values in one tree: a null inside a string array, a null array, two nulls
// side by side in a class array, and a negative 64-bit time. m_BuildTime sits at items[3], which a
// test overwrites by that index.
inline nrbf::Node SamplePackage() {
    using nrbf::Node;
    return Node::Class("Vantor.AssetDataPackage+SerializeData",
                       {{"m_Key", Node::String("ui")},
                        {"m_ABUnitArray", Node::ClassArray("Vantor.ABUnit", {Unit("ui/home", {Node::String("ui/common"), Node::Null()}),
                                                                             Unit("ui/common", {}, true)})},
                        {"m_AssetDataArray", Node::ClassArray("Vantor.AssetData", {Asset("homepanel", 0, 1), Node::Null(),
                                                                                   Node::Null(), Asset("icon", 1, 2)})},
                        {"m_BuildTime", Node::Int64(-5)}});
}

// Little builder of raw records.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& u8(int v) { b.push_back(static_cast<uint8_t>(v)); return *this; }
    // Writes the lowest byte first whatever the host's byte order. The cast to unsigned keeps the
    // shift well defined for negatives: -1 becomes FF FF FF FF.
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& i64(int64_t v) {
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& i16(int16_t v) { return u8(v & 0xFF).u8((static_cast<uint16_t>(v) >> 8) & 0xFF); }
    // The length goes first, in groups of seven bits with the lowest group first, and the high bit
    // of a byte says that another follows. A length of 200 gives C8 01. The loop tests at its end
    // so that an empty string still writes its single zero byte.
    Bytes& str(const std::string& s) {
        size_t n = s.size();
        do {
            uint8_t c = n & 0x7F;
            n >>= 7;
            if (n) c |= 0x80;
            b.push_back(c);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

// A stream as the platform formatter lays it out: header, library, the root with forward
// references, arrays and nested objects afterwards, ClassWithId for repeated classes, a shared
// string by reference, and a run of nulls.
inline std::vector<uint8_t> HandMadePackageStream() {
    Bytes s;
    s.u8(0).i32(1).i32(-1).i32(1).i32(0);                       // header: root 1
    // The text has 70 characters, so its length takes one byte and the whole record 1 + 4 + 1 + 70
    // = 76 bytes. The reader's refusal test counts on this to find the root record. Id 2 is the
    // library that the later class records name.
    s.u8(12).i32(2).str("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // After the member names comes one kind byte per member (string, class array twice,
    // primitive), then the extra data in the same order: a type name and library id for each class
    // array, the primitive code for the time. A string has no extra data. The last number is the
    // library of the root class itself.
    s.u8(5).i32(1).str("Vantor.AssetDataPackage+SerializeData").i32(4)
        .str("m_Key").str("m_ABUnitArray").str("m_AssetDataArray").str("m_BuildTime")
        .u8(1).u8(4).u8(4).u8(0)
        .str("Vantor.ABUnit[]").i32(2).str("Vantor.AssetData[]").i32(2).u8(9)  // Int64
        .i32(2);
    s.u8(6).i32(3).str("ui");       // m_Key
    // Arrays are only referenced here. Ids 4 and 5 are defined further down, so a reader has to
    // keep the reference open until it meets the record.
    s.u8(9).i32(4);                 // m_ABUnitArray -> 4
    s.u8(9).i32(5);                 // m_AssetDataArray -> 5
    s.i64(1234);                    // m_BuildTime
    // Fields in order: array id 4, single-dimension layout, rank 1, length 2, then the element
    // kind with its class name and library. The elements follow directly, here as two forward
    // references.
    s.u8(7).i32(4).u8(0).i32(1).i32(2).u8(4).str("Vantor.ABUnit").i32(2);  // units: 2
    s.u8(9).i32(6).u8(9).i32(7);
    s.u8(7).i32(5).u8(0).i32(1).i32(4).u8(4).str("Vantor.AssetData").i32(2);  // assets: 4
    // Four elements in three records: reference 8, a run that stands for two nulls, reference 9.
    // The run has to be counted as two or the last asset lands at the wrong index.
    s.u8(9).i32(8).u8(13).u8(2).u8(9).i32(9);                                 // one, two nulls, one
    // Carries the full member layout for its class, so it has to come before the short record of
    // object 7, which only points back to id 6. Kind 6 is a string array and, like a string, adds
    // no extra data. Codes 9 and 8 belong to the 64-bit time and the 32-bit size.
    s.u8(5).i32(6).str("Vantor.ABUnit").i32(5).str("abName").str("abDepends").str("md5").str("buildTime").str("fileSize")
        .u8(1).u8(6).u8(1).u8(0).u8(0).u8(9).u8(8).i32(2);
    // Values in member order: a new string 10, a forward reference to the array 11, a new string
    // 12, then the two numbers with no record byte before them, since their types are already
    // known.
    s.u8(6).i32(10).str("ui/home").u8(9).i32(11).u8(6).i32(12).str("aa").i64(7).i32(100);
    s.u8(1).i32(7).i32(6);           // second unit reuses the metadata of 6
    s.u8(6).i32(13).str("ui/common").u8(10).u8(9).i32(12).i64(8).i32(200);  // md5 shares string 12
    s.u8(5).i32(8).str("Vantor.AssetData").i32(3).str("m_AssetName").str("m_AbIndex").str("m_AssetType")
        .u8(1).u8(0).u8(0).u8(8).u8(7).i32(2);
    s.u8(6).i32(14).str("homepanel").i32(0).i16(1);
    // Takes its layout from object 8. The type -2 is written as FE FF and shows whether the reader
    // keeps the sign of a 16-bit value.
    s.u8(1).i32(9).i32(8).u8(6).i32(15).str("icon").i32(1).i16(-2);
    s.u8(17).i32(11).i32(2).u8(9).i32(13).u8(10);  // depends: "ui/common" (shared), null
    s.u8(11);
    return s.b;
}

}  // namespace vantor::test
