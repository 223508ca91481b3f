#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/os/status.h"

// The record of a settings file as a list of fields: the one description from which the file is
// both written and loaded. Numbers are little-endian 32-bit integers and 64-bit floats (raw bits);
// a text is a 16-bit unsigned byte count followed by its code page 932 bytes.
namespace settings {

enum class FieldKind { Int32, Float64, Text };

// The members a field is saved from, in index order (element 0 first), and those it is loaded
// into: the same members, or none for a field that is only compared. A text is UTF-8 in the
// program and code page 932 in the file.
template <typename T>
struct Elements {
    std::span<const T> saved;
    std::span<T> loaded;
};

struct Field {
    enum class Role {
        Member,    // saved from its members and loaded into them
        Identity,  // saved from its member, compared on loading, never loaded
        Reserved,  // saved as zeros (empty texts), skipped on loading
    };
    FieldKind kind;
    int count;  // elements
    Role role;
    std::variant<std::monostate, Elements<int32_t>, Elements<double>, Elements<std::string>> elements;
    // When set, elements above the index it points to are not loaded (it may be loaded itself
    // from an earlier field of the same file).
    const int32_t* last_loaded = nullptr;
};

using Layout = std::vector<Field>;

// Fields bound to members.
Field IntField(int32_t& member);
Field TextField(std::string& member);
Field IdentityInt(const int32_t& member);
Field IdentityText(const std::string& member);
Field Reserved(FieldKind kind);
// A number saved from one place and loaded into another.
Field IntField(const int32_t& saved, int32_t& loaded);

// Fields bound to the first `count` elements of a member array (one with Elements()).
template <typename Array>
Field IntArrayField(Array& array, int count) {
    const auto elements = array.Elements().first(static_cast<size_t>(count));
    using Element = typename decltype(elements)::element_type;
    static_assert(std::is_same_v<Element, int32_t> || std::is_same_v<Element, uint32_t>);
    // An unsigned element is stored as the bits of its signed twin, as which it may be accessed.
    const std::span<int32_t> ints(reinterpret_cast<int32_t*>(elements.data()), elements.size());
    return {FieldKind::Int32, count, Field::Role::Member, Elements<int32_t>{ints, ints}};
}

template <typename Array>
Field DoubleArrayField(Array& array, int count) {
    const std::span<double> elements = array.Elements().first(static_cast<size_t>(count));
    return {FieldKind::Float64, count, Field::Role::Member, Elements<double>{elements, elements}};
}

template <typename Array>
Field TextArrayField(Array& array, int count) {
    const std::span<std::string> elements = array.Elements().first(static_cast<size_t>(count));
    return {FieldKind::Text, count, Field::Role::Member, Elements<std::string>{elements, elements}};
}

// A file's bytes after a save: the record written over them from offset 0, never shortening them,
// so that old bytes past the record's end stay. Texts longer than 32767 bytes in code page 932 are
// cut there, on a character boundary, so that every count stays a valid 16-bit number.
std::string SaveRecordBytes(std::string_view file, const Layout& layout);

// Loads the record that a file's bytes hold from offset 0 into the members of its layout, when its
// identity fields equal the running ones and the bytes hold every field; bytes past the record are
// not read. Fails, changing no member, for a foreign identity (another program's or version's
// file) and for a file cut short (one that ends inside a field, or whose text count runs past its
// end).
os::Status LoadRecordBytes(std::string_view file, const Layout& layout);

// The most bytes a record of the layout can take (every text at its longest): loading reads no
// further.
size_t MaxRecordBytes(const Layout& layout);

}  // namespace settings
