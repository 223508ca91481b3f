/*
 * Checks a written .xlsx package by reading it back. ReadDirectory finds the zip's central
 * directory through the end-of-directory record. Unpack then finds each part's local header and
 * hands its stored or deflated content, piece by piece, to a callback while it sums the size and
 * CRC-32. XmlPart watches those pieces without holding the whole part. CheckXlsxPackage reads the
 * file into memory and requires each of the nine names. It then unpacks every listed part into its
 * own XmlPart and checks it for content, checksum, size, a closing root tag, and, in the sheet
 * part, the expected count of "<row " tags.
 */
#include "platform/spreadsheet/xlsx_package.h"

#include <string.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/os/binary_file.h"

namespace excel::detail {
namespace {

// The zip records read here, by their signatures and fixed sizes.
constexpr uint32_t kEndOfDirectory = 0x06054b50;
constexpr uint32_t kDirectoryEntry = 0x02014b50;
constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr size_t kEndOfDirectorySize = 22;
// The end record is 22 bytes followed by a comment of at most 65,535 bytes, so the search for its
// signature looks no further back than that.
constexpr size_t kLongestZipComment = 0xFFFF;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;
// Compression methods as zip numbers them; Unpack reads only these two and refuses any other.
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

// The parts that the library writes into every workbook of one sheet.
constexpr std::string_view kSheetPart = "xl/worksheets/sheet1.xml";
constexpr std::array<std::string_view, 9> kEveryWorkbooksParts = {
    "[Content_Types].xml",        "_rels/.rels",   "docProps/app.xml",    "docProps/core.xml", "xl/workbook.xml",
    "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/theme/theme1.xml", kSheetPart,
};

os::Status NotWhole(const std::string& what) {
    return os::Status::Failure("the written workbook is not whole: " + what);
}

// Little-endian numbers of the file; Has tells whether a range lies inside it.
class Bytes {
public:
    explicit Bytes(std::string_view data) : data_(data) {}
    size_t size() const { return data_.size(); }
    // Written as n <= size - at so that at + n cannot overflow; U16 and U32 do no bounds check, so
    // callers test Has first.
    bool Has(size_t at, size_t n) const { return at <= data_.size() && n <= data_.size() - at; }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8); }
    uint32_t U32(size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
    std::string_view Slice(size_t at, size_t n) const { return data_.substr(at, n); }

private:
    // Through unsigned char so that a byte above 0x7F does not sign-extend before U16 shifts it.
    uint32_t Byte(size_t at) const { return static_cast<unsigned char>(data_[at]); }
    std::string_view data_;
};

// A part as the zip's central directory lists it.
struct Part {
    std::string name;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint32_t packed_size = 0;
    uint32_t size = 0;
    // Offset of the part's local header, where its name repeats and its data follows.
    uint32_t header_at = 0;
};

// The central directory, found through the record that ends the file; empty when it does not read.
std::optional<std::vector<Part>> ReadDirectory(const Bytes& file) {
    if (file.size() < kEndOfDirectorySize) return std::nullopt;
    // The scan starts where the last possible 22-byte record would begin and steps back one byte
    // at a time: for a 100-byte file, from 78 down to 0.
    size_t end = file.size() - kEndOfDirectorySize;
    const size_t earliest = end > kLongestZipComment ? end - kLongestZipComment : 0;
    while (file.U32(end) != kEndOfDirectory) {
        if (end == earliest) return std::nullopt;
        --end;
    }
    // At offset 10 of the end record is the total count of entries, at 16 the directory's offset
    // in the file.
    const uint16_t count = file.U16(end + 10);
    size_t at = file.U32(end + 16);
    std::vector<Part> parts;
    for (uint16_t i = 0; i < count; ++i) {
        if (!file.Has(at, kDirectoryEntrySize) || file.U32(at) != kDirectoryEntry) return std::nullopt;
        const uint16_t name_size = file.U16(at + 28);
        if (!file.Has(at + kDirectoryEntrySize, name_size)) return std::nullopt;
        // Entry fields at their fixed offsets: method 10, CRC 16, packed size 20, size 24, local
        // header offset 42.
        parts.push_back({std::string(file.Slice(at + kDirectoryEntrySize, name_size)), file.U16(at + 10),
                         file.U32(at + 16), file.U32(at + 20), file.U32(at + 24), file.U32(at + 42)});
        // The next entry follows this one's name, extra field (length at 30) and comment (length
        // at 32).
        at += kDirectoryEntrySize + name_size + file.U16(at + 30) + file.U16(at + 32);
    }
    return parts;
}

// Hands the part's content to take, piece by piece, and tells whether it read back whole: its
// data inflates to the size and checksum that the directory gives.
os::Status Unpack(const Bytes& file, const Part& part, const std::function<void(std::string_view)>& take) {
    const os::Status unreadable = NotWhole(part.name + " does not read back");
    if (!file.Has(part.header_at, kLocalHeaderSize) || file.U32(part.header_at) != kLocalHeader) return unreadable;
    // The data begins after the local header's own name and extra field, whose lengths may differ
    // from the directory's.
    const size_t data_at =
        part.header_at + kLocalHeaderSize + file.U16(part.header_at + 26) + file.U16(part.header_at + 28);
    if (!file.Has(data_at, part.packed_size)) return unreadable;
    const std::string_view data = file.Slice(data_at, part.packed_size);

    // zlib's starting value for a running CRC-32.
    uLong crc = crc32(0, nullptr, 0);
    size_t size = 0;
    const auto deliver = [&](std::string_view piece) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.data()), static_cast<uInt>(piece.size()));
        size += piece.size();
        take(piece);
    };
    if (part.method == kStored) {
        deliver(data);
    } else if (part.method == kDeflated) {
        z_stream stream{};
        // Negative window bits select raw deflate without a zlib header, as zip stores it.
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return unreadable;
        // Calls inflateEnd on every return from here on.
        const struct End {
            z_stream& stream;
            ~End() { inflateEnd(&stream); }
        } end{stream};
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        stream.avail_in = static_cast<uInt>(data.size());
        // One 256 KiB buffer is reused for every inflate call; each piece is delivered before the
        // next call overwrites it.
        std::vector<char> out(size_t{1} << 18);
        int result = Z_OK;
        // Runs until Z_STREAM_END; any other result, such as Z_BUF_ERROR when the data stops
        // short, makes the part unreadable.
        while (result == Z_OK) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            result = inflate(&stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END) return unreadable;
            deliver(std::string_view(out.data(), out.size() - stream.avail_out));
        }
    } else {
        return unreadable;
    }
    // Both the inflated size and its checksum must match the directory.
    if (crc != part.crc || size != part.size) return unreadable;
    return {};
}

// What the part's XML tells as it goes by: whether its root element is closed at the end, and how
// many rows it holds.
class XmlPart {
public:
    void Take(std::string_view piece) {
        // A row's tag that two pieces split.
        const std::string_view carried =
            std::string_view(tail_).substr(tail_.size() - std::min(tail_.size(), kRow.size() - 1));
        rows_ += Count(std::string(carried) + std::string(piece.substr(0, kRow.size() - 1)));
        rows_ += Count(piece);
        // head_ keeps the first 512 bytes of the part, tail_ the last 256.
        if (head_.size() < kHead) head_.append(piece.substr(0, kHead - head_.size()));
        if (piece.size() >= kTail) {
            tail_.assign(piece.substr(piece.size() - kTail));
        } else {
            tail_.append(piece);
            if (tail_.size() > kTail) tail_.erase(0, tail_.size() - kTail);
        }
    }

    // The first element (after the declaration) is the root; its closing tag ends a whole part.
    bool Whole() const {
        size_t at = 0;
        // Skips the declaration and any comment or doctype, which start with "<?" or "<!".
        while ((at = head_.find('<', at)) != std::string::npos && at + 1 < head_.size() &&
               (head_[at + 1] == '?' || head_[at + 1] == '!'))
            ++at;
        if (at == std::string::npos || at + 1 >= head_.size()) return false;
        const size_t name_end = head_.find_first_of(" \t\r\n/>", at + 1);
        if (name_end == std::string::npos) return false;
        // A root opened as "<worksheet xmlns=..." gives "</worksheet>".
        const std::string closing = "</" + head_.substr(at + 1, name_end - at - 1) + ">";
        // Trailing whitespace after the closing tag is allowed.
        const size_t last = tail_.find_last_not_of(" \t\r\n");
        return last != std::string::npos && std::string_view(tail_).substr(0, last + 1).ends_with(closing);
    }

    int Rows() const { return rows_; }

private:
    static constexpr std::string_view kRow = "<row ";
    static constexpr size_t kHead = 512;
    static constexpr size_t kTail = 256;

    // Counts non-overlapping matches with memmem, resuming after each one.
    static int Count(std::string_view text) {
        int n = 0;
        for (const char *at = text.data(), *end = text.data() + text.size();
             (at = static_cast<const char*>(memmem(at, static_cast<size_t>(end - at), kRow.data(), kRow.size())));
             at += kRow.size())
            ++n;
        return n;
    }

    std::string head_, tail_;
    int rows_ = 0;
};

}  // namespace

os::Status CheckXlsxPackage(const std::string& path, int sheet_rows) {
    std::string content;
    {
        os::BinaryFile file;
        os::Status read = file.OpenForReading(path);
        if (read) read = file.Read(std::numeric_limits<size_t>::max(), content);
        // The file is closed either way; a read failure is reported before a close failure.
        const os::Status closed = file.Close();
        if (!read) return read;
        if (!closed) return closed;
    }
    const Bytes file(content);
    const std::optional<std::vector<Part>> parts = ReadDirectory(file);
    if (!parts) return NotWhole("its zip directory does not read");
    for (const std::string_view name : kEveryWorkbooksParts) {
        if (std::none_of(parts->begin(), parts->end(), [&](const Part& part) { return part.name == name; }))
            return NotWhole(std::string(name) + " is missing");
    }
    for (const Part& part : *parts) {
        // Before unpacking: a part of size 0 fails here.
        if (part.size == 0) return NotWhole(part.name + " is empty");
        XmlPart xml;
        if (const os::Status unpacked = Unpack(file, part, [&](std::string_view piece) { xml.Take(piece); }); !unpacked)
            return unpacked;
        if (!xml.Whole()) return NotWhole(part.name + " ends early");
        // Rows are counted only in the sheet part; other parts only need to be whole.
        if (part.name == kSheetPart && xml.Rows() != sheet_rows)
            return NotWhole("the sheet holds " + std::to_string(xml.Rows()) + " of its " + std::to_string(sheet_rows) +
                            " rows");
    }
    return {};
}

}  // namespace excel::detail
