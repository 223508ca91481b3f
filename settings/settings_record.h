#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// The record of a settings file as a list of fields: the one description from which the file is
// both written and loaded. Numbers are little-endian 32-bit integers and 64-bit floats (raw bits);
// a text is a 16-bit unsigned byte count followed by its code page 932 bytes.
namespace settings {

enum class FieldKind { Int32, Float64, Text };

// A text value is UTF-8 in the program and code page 932 in the file.
using FieldValue = std::variant<int32_t, double, std::string>;

struct Field {
    enum class Role {
        Member,    // written from get, loaded through set
        Identity,  // written from get, compared on loading, never loaded
        Reserved,  // written as zero (an empty text), skipped on loading
    };
    FieldKind kind;
    int count;  // elements in index order, element 0 first
    Role role;
    std::function<FieldValue(int index)> get;
    std::function<void(int index, const FieldValue& value)> set;
    // When set, elements above the index it points to are not loaded (it may be loaded itself
    // from an earlier field of the same file).
    const int32_t* last_loaded = nullptr;
};

using Layout = std::vector<Field>;

// Fields bound to members. A member array is anything read as a(i) and assigned as a(i) = v.
Field IntField(int32_t& member);
Field TextField(std::string& member);
Field IdentityInt(const int32_t& member);
Field IdentityText(const std::string& member);
Field Reserved(FieldKind kind);

template <typename Array>
Field IntArrayField(Array& array, int count) {
    using Element = std::remove_cvref_t<decltype(array(0))>;
    return {FieldKind::Int32, count, Field::Role::Member,
            [&array](int i) { return FieldValue(static_cast<int32_t>(array(i))); },
            [&array](int i, const FieldValue& v) { array(i) = static_cast<Element>(std::get<int32_t>(v)); }};
}

template <typename Array>
Field DoubleArrayField(Array& array, int count) {
    return {FieldKind::Float64, count, Field::Role::Member, [&array](int i) { return FieldValue(array(i)); },
            [&array](int i, const FieldValue& v) { array(i) = std::get<double>(v); }};
}

template <typename Array>
Field TextArrayField(Array& array, int count) {
    return {FieldKind::Text, count, Field::Role::Member, [&array](int i) { return FieldValue(array(i)); },
            [&array](int i, const FieldValue& v) { array(i) = std::get<std::string>(v); }};
}

// The bytes of one record. Texts longer than 32767 bytes in code page 932 are cut there, on a
// character boundary, so that every count stays a valid 16-bit number.
std::string EncodeRecord(const Layout& layout);

// Writes the record from offset 0 into the file, creating it when missing and never shortening it:
// old bytes past the new end stay. 0 on success (also when the folder is missing: nothing is
// written), -1 when the platform fails.
[[nodiscard]] int32_t SaveRecord(const std::string& folder, const std::string& file_name, const Layout& layout);

// Loads the file into the members of its layout when its identity fields equal the running ones.
// A field the file does not wholly hold (a short file, a text count running past its end) is not
// loaded: its member keeps its value, as does every later field's. A file with a foreign identity
// is deleted, also when read-only. Answers 0 when loaded, -1 when there is no file or it cannot be
// read, -2 after a foreign identity, and `close_failure` when closing fails after the loading.
[[nodiscard]] int32_t LoadRecord(const std::string& path, const Layout& layout, int32_t close_failure);

}  // namespace settings
