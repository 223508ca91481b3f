#include "settings/settings_record.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "common/cp932.h"

namespace settings {
namespace {

constexpr size_t kMaxTextBytes = 32767;
constexpr size_t kTextCountBytes = 2;

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Code page 932 bytes of a text, cut to kMaxTextBytes without splitting a double-byte character.
std::string EncodeText(const std::string& utf8) {
    std::string bytes = common::ToCp932(utf8);
    if (bytes.size() <= kMaxTextBytes) return bytes;
    size_t end = 0;
    while (end < bytes.size()) {
        const size_t width = IsCp932LeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + width > kMaxTextBytes) break;
        end += width;
    }
    bytes.resize(std::min(end, bytes.size()));
    return bytes;
}

// Numbers in the files are little-endian; arrays of them are copied whole where the machine is too.
template <typename Number>
void AppendNumbers(std::string& out, std::span<const Number> numbers) {
    if constexpr (std::endian::native == std::endian::little) {
        out.append(reinterpret_cast<const char*>(numbers.data()), numbers.size_bytes());
    } else {
        for (const Number number : numbers) {
            char bytes[sizeof(Number)];
            std::memcpy(bytes, &number, sizeof(Number));
            std::reverse(std::begin(bytes), std::end(bytes));
            out.append(bytes, sizeof(Number));
        }
    }
}

// bytes holds at least into.size() numbers.
template <typename Number>
void ReadNumbers(std::string_view bytes, std::span<Number> into) {
    std::memcpy(into.data(), bytes.data(), into.size_bytes());
    if constexpr (std::endian::native == std::endian::big) {
        for (Number& number : into) {
            char swapped[sizeof(Number)];
            std::memcpy(swapped, &number, sizeof(Number));
            std::reverse(std::begin(swapped), std::end(swapped));
            std::memcpy(&number, swapped, sizeof(Number));
        }
    }
}

size_t NumberBytes(FieldKind kind) { return kind == FieldKind::Float64 ? 8 : 4; }

void AppendText(std::string& out, const std::string& utf8) {
    const std::string bytes = EncodeText(utf8);
    const auto count = static_cast<uint16_t>(bytes.size());
    AppendNumbers(out, std::span(&count, 1));
    out += bytes;
}

// Walks the fields of a file as far as it wholly holds them. visit(field, first, n, bytes) gets
// the n elements of field from index `first` on that the file wholly holds: all of a number
// field's together, a text field's one by one (n 1, bytes the text's without its count). Nothing
// after an element the file does not wholly hold is visited. True when the file holds every field.
template <typename Visit>
bool WalkRecord(std::string_view file, std::span<const Field> fields, Visit visit) {
    for (const Field& field : fields) {
        const auto count = static_cast<size_t>(field.count);
        if (field.kind == FieldKind::Text) {
            for (size_t i = 0; i < count; ++i) {
                if (file.size() < kTextCountBytes) return false;
                uint16_t length = 0;
                ReadNumbers(file, std::span(&length, 1));
                if (file.size() - kTextCountBytes < length) return false;
                visit(field, i, size_t{1}, file.substr(kTextCountBytes, length));
                file.remove_prefix(kTextCountBytes + length);
            }
        } else {
            const size_t size = NumberBytes(field.kind);
            const size_t whole = std::min(count, file.size() / size);
            visit(field, size_t{0}, whole, file.substr(0, whole * size));
            if (whole < count) return false;
            file.remove_prefix(whole * size);
        }
    }
    return true;
}

bool SameIdentity(const Field& field, std::string_view stored) {
    if (const auto* ints = std::get_if<Elements<int32_t>>(&field.elements)) {
        int32_t value = 0;
        ReadNumbers(stored, std::span(&value, 1));
        return value == ints->saved[0];
    }
    if (const auto* texts = std::get_if<Elements<std::string>>(&field.elements))
        return stored == EncodeText(texts->saved[0]);
    return false;
}

// Loads n elements from `first` on into the field's members, as far as the field loads them.
void LoadElements(const Field& field, size_t first, size_t n, std::string_view bytes) {
    if (field.role != Field::Role::Member) return;
    const int64_t loaded_end =
        field.last_loaded ? std::min<int64_t>(int64_t{*field.last_loaded} + 1, field.count) : field.count;
    const auto loaded =
        static_cast<size_t>(std::clamp<int64_t>(loaded_end - static_cast<int64_t>(first), 0, static_cast<int64_t>(n)));
    if (loaded == 0) return;
    if (const auto* ints = std::get_if<Elements<int32_t>>(&field.elements)) {
        ReadNumbers(bytes, ints->loaded.subspan(first, loaded));
    } else if (const auto* doubles = std::get_if<Elements<double>>(&field.elements)) {
        ReadNumbers(bytes, doubles->loaded.subspan(first, loaded));
    } else if (const auto* texts = std::get_if<Elements<std::string>>(&field.elements)) {
        texts->loaded[first] = common::FromCp932(bytes);
    }
}

}  // namespace

Field IntField(int32_t& member) { return IntField(member, member); }

Field IntField(const int32_t& saved, int32_t& loaded) {
    return {FieldKind::Int32, 1, Field::Role::Member, Elements<int32_t>{std::span(&saved, 1), std::span(&loaded, 1)}};
}

Field TextField(std::string& member) {
    return {FieldKind::Text, 1, Field::Role::Member,
            Elements<std::string>{std::span(&member, 1), std::span(&member, 1)}};
}

Field IdentityInt(const int32_t& member) {
    return {FieldKind::Int32, 1, Field::Role::Identity, Elements<int32_t>{std::span(&member, 1), {}}};
}

Field IdentityText(const std::string& member) {
    return {FieldKind::Text, 1, Field::Role::Identity, Elements<std::string>{std::span(&member, 1), {}}};
}

Field Reserved(FieldKind kind) { return {kind, 1, Field::Role::Reserved, std::monostate()}; }

std::string SaveRecordBytes(std::string_view file, const Layout& layout) {
    // Room for the numbers, texts of a few characters and the old file's tail: one allocation for
    // most records.
    size_t room = 0;
    for (const Field& field : layout)
        room += static_cast<size_t>(field.count) * (field.kind == FieldKind::Text ? 16 : NumberBytes(field.kind));
    std::string out;
    out.reserve(std::max(room, file.size()));
    for (const Field& field : layout) {
        if (const auto* ints = std::get_if<Elements<int32_t>>(&field.elements)) {
            AppendNumbers(out, ints->saved);
        } else if (const auto* doubles = std::get_if<Elements<double>>(&field.elements)) {
            AppendNumbers(out, doubles->saved);
        } else if (const auto* texts = std::get_if<Elements<std::string>>(&field.elements)) {
            for (const std::string& text : texts->saved) AppendText(out, text);
        } else {
            const size_t zero_bytes = field.kind == FieldKind::Text ? kTextCountBytes : NumberBytes(field.kind);
            out.append(static_cast<size_t>(field.count) * zero_bytes, '\0');
        }
    }
    if (file.size() > out.size()) out += file.substr(out.size());
    return out;
}

os::Status LoadRecordBytes(std::string_view file, const Layout& layout) {
    bool foreign = false;
    const bool whole =
        WalkRecord(file, layout, [&foreign](const Field& field, size_t, size_t n, std::string_view bytes) {
            if (field.role == Field::Role::Identity && n > 0 && !SameIdentity(field, bytes)) foreign = true;
        });
    // A file that names another program or version is that program's, however much of it there is;
    // one that ends early has lost what its missing fields held, so none of it is trusted.
    if (foreign) return os::Status::Failure("the identity of another program or version");
    if (!whole) return os::Status::Failure("cut short after " + std::to_string(file.size()) + " bytes");
    WalkRecord(file, layout, LoadElements);
    return {};
}

size_t MaxRecordBytes(const Layout& layout) {
    size_t bytes = 0;
    for (const Field& field : layout) {
        const size_t element = field.kind == FieldKind::Text ? kTextCountBytes + 0xFFFF : NumberBytes(field.kind);
        bytes += static_cast<size_t>(field.count) * element;
    }
    return bytes;
}

}  // namespace settings
