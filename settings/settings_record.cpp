#include "settings/settings_record.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "common/cp932.h"
#include "platform/win/binary_file.h"
#include "platform/win/file_system.h"
#include "platform/win/file_write.h"

namespace settings {
namespace {

constexpr size_t kMaxTextBytes = 32767;

bool IsCp932LeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Code page 932 bytes of a text, cut to kMaxTextBytes without splitting a double-byte character.
std::string EncodeText(const std::string& utf8) {
    std::string bytes = common::ToCp932(utf8);
    size_t end = 0;
    while (end < bytes.size()) {
        const size_t width = IsCp932LeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + width > kMaxTextBytes) break;
        end += width;
    }
    bytes.resize(std::min(end, bytes.size()));
    return bytes;
}

void AppendLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint64_t ReadLittleEndian(const std::string& bytes) {
    uint64_t value = 0;
    for (size_t i = bytes.size(); i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

FieldValue ZeroOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int32: return int32_t{0};
        case FieldKind::Float64: return 0.0;
        case FieldKind::Text: return std::string();
    }
    return int32_t{0};
}

void AppendValue(std::string& out, const FieldValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
        AppendLittleEndian(out, static_cast<uint32_t>(*i), 4);
    } else if (const auto* d = std::get_if<double>(&value)) {
        AppendLittleEndian(out, std::bit_cast<uint64_t>(*d), 8);
    } else {
        const std::string bytes = EncodeText(std::get<std::string>(value));
        AppendLittleEndian(out, bytes.size(), 2);
        out += bytes;
    }
}

// Reads fields one after another. A field the file does not wholly hold is absent, and so is every
// field after it. Texts stay code page 932 bytes here.
class FieldReader {
public:
    explicit FieldReader(win::BinaryFile& file) : file_(file) {}

    std::optional<FieldValue> Read(FieldKind kind) {
        switch (kind) {
            case FieldKind::Int32: {
                const auto bytes = Bytes(4);
                if (!bytes) return std::nullopt;
                return FieldValue(static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(*bytes))));
            }
            case FieldKind::Float64: {
                const auto bytes = Bytes(8);
                if (!bytes) return std::nullopt;
                return FieldValue(std::bit_cast<double>(ReadLittleEndian(*bytes)));
            }
            case FieldKind::Text: {
                const auto count = Bytes(2);
                if (!count) return std::nullopt;
                auto text = Bytes(static_cast<size_t>(ReadLittleEndian(*count)));
                if (!text) return std::nullopt;
                return FieldValue(std::move(*text));
            }
        }
        return std::nullopt;
    }

    bool Failed() const { return failed_; }

private:
    std::optional<std::string> Bytes(size_t n) {
        if (ended_) return std::nullopt;
        std::string bytes;
        if (!file_.Read(n, bytes)) failed_ = true;
        if (failed_ || bytes.size() < n) {
            ended_ = true;
            return std::nullopt;
        }
        return bytes;
    }

    win::BinaryFile& file_;
    bool ended_ = false;
    bool failed_ = false;
};

// What the file holds of each field: the elements it wholly holds, in index order.
using StoredRecord = std::vector<std::vector<FieldValue>>;

std::optional<StoredRecord> ReadStored(win::BinaryFile& file, const Layout& layout) {
    FieldReader reader(file);
    StoredRecord stored(layout.size());
    for (size_t f = 0; f < layout.size(); ++f) {
        for (int i = 0; i < layout[f].count; ++i) {
            auto value = reader.Read(layout[f].kind);
            if (!value) break;
            stored[f].push_back(std::move(*value));
        }
    }
    if (reader.Failed()) return std::nullopt;
    return stored;
}

bool SameIdentity(const Field& field, const std::vector<FieldValue>& stored) {
    if (stored.empty()) return false;
    const FieldValue running = field.get(0);
    if (const auto* text = std::get_if<std::string>(&running))
        return std::get<std::string>(stored[0]) == EncodeText(*text);
    return stored[0] == running;
}

void CopyMembers(const Layout& layout, const StoredRecord& stored) {
    for (size_t f = 0; f < layout.size(); ++f) {
        if (layout[f].role != Field::Role::Member) continue;
        for (size_t i = 0; i < stored[f].size(); ++i) {
            if (layout[f].last_loaded && static_cast<int64_t>(i) > *layout[f].last_loaded) break;
            const FieldValue& value = stored[f][i];
            if (const auto* bytes = std::get_if<std::string>(&value)) {
                layout[f].set(static_cast<int>(i), common::FromCp932(*bytes));
            } else {
                layout[f].set(static_cast<int>(i), value);
            }
        }
    }
}

// The bytes of the file at path, none when there is no file; nothing when it cannot be read.
std::optional<std::string> WholeFile(const std::string& path) {
    std::string bytes;
    if (!win::FileExists(path)) return bytes;
    win::BinaryFile file;
    if (!file.OpenForReading(path)) return std::nullopt;
    std::string chunk;
    do {
        if (!file.Read(size_t{1} << 16, chunk)) return std::nullopt;
        bytes += chunk;
    } while (!chunk.empty());
    if (!file.Close()) return std::nullopt;
    return bytes;
}

}  // namespace

Field IntField(int32_t& member) {
    return {FieldKind::Int32, 1, Field::Role::Member, [&member](int) { return FieldValue(member); },
            [&member](int, const FieldValue& v) { member = std::get<int32_t>(v); }};
}

Field TextField(std::string& member) {
    return {FieldKind::Text, 1, Field::Role::Member, [&member](int) { return FieldValue(member); },
            [&member](int, const FieldValue& v) { member = std::get<std::string>(v); }};
}

Field IdentityInt(const int32_t& member) {
    return {FieldKind::Int32, 1, Field::Role::Identity, [&member](int) { return FieldValue(member); }, nullptr};
}

Field IdentityText(const std::string& member) {
    return {FieldKind::Text, 1, Field::Role::Identity, [&member](int) { return FieldValue(member); }, nullptr};
}

Field Reserved(FieldKind kind) { return {kind, 1, Field::Role::Reserved, nullptr, nullptr}; }

std::string EncodeRecord(const Layout& layout) {
    std::string out;
    for (const Field& field : layout) {
        for (int i = 0; i < field.count; ++i) AppendValue(out, field.get ? field.get(i) : ZeroOf(field.kind));
    }
    return out;
}

int32_t SaveRecord(const std::string& folder, const std::string& file_name, const Layout& layout) {
    if (!win::FolderExists(folder)) return 0;
    const std::string path = win::BuildPath(folder, file_name);
    // The record goes over the old file's bytes, so an older, longer file keeps its tail and
    // length; the whole is then written through a temporary file, so that a crash or a full disk
    // never leaves a mix of old and new bytes.
    std::optional<std::string> bytes = WholeFile(path);
    if (!bytes) return -1;
    const std::string record = EncodeRecord(layout);
    bytes->resize(std::max(bytes->size(), record.size()));
    bytes->replace(0, record.size(), record);
    return win::WriteFile(path, win::WriteMode::ThroughTemporary, {*bytes}).empty() ? 0 : -1;
}

int32_t LoadRecord(const std::string& path, const Layout& layout, int32_t close_failure) {
    if (!win::FileExists(path)) return -1;
    win::BinaryFile file;
    if (!file.OpenForReading(path)) return -1;
    const std::optional<StoredRecord> stored = ReadStored(file, layout);
    if (!stored) {
        file.Close();
        return -1;
    }
    for (size_t f = 0; f < layout.size(); ++f) {
        if (layout[f].role == Field::Role::Identity && !SameIdentity(layout[f], (*stored)[f])) {
            file.Close();
            win::DeleteFile(path);
            return -2;
        }
    }
    CopyMembers(layout, *stored);
    return file.Close() ? 0 : close_failure;
}

}  // namespace settings
