/*
 * Writes one stream into a version 3 compound file. PlanLayout places the stream from sector 0,
 * one directory sector after it, then the FAT and any DIFAT sectors. The header, FAT and DIFAT
 * builders all read that same Layout, so the sector ids they record agree with the order in which
 * WriteCompoundFile writes the pieces. The stream is padded to at least 4096 bytes and to a whole
 * sector, and the file is written in a single call from a list of views over the buffers.
 */
#include "platform/spreadsheet/compound_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/os/file_write.h"
#include "platform/spreadsheet/error.h"

namespace excel::detail {
namespace {

// The header is exactly one sector (76 bytes of fields plus 109 four-byte ids), so sector n begins
// at byte 512 * (n + 1).
constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kIdsPerSector = kSectorSize / 4;
constexpr uint32_t kHeaderDifatEntries = 109;
// These are the special FAT values as the format defines them: free, end of chain, a sector used
// by the FAT, and a sector used by the DIFAT.
constexpr uint32_t kFreeSector = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFatSector = 0xFFFFFFFD;
constexpr uint32_t kDifatSector = 0xFFFFFFFC;
constexpr uint32_t kNoStream = 0xFFFFFFFF;
// Streams below this size would belong in the mini stream; ours are padded up to it instead.
constexpr uint32_t kMiniStreamCutoff = 4096;

// Rounds up, so 4097 bytes take 9 sectors.
uint32_t SectorsFor(uint64_t bytes) { return static_cast<uint32_t>((bytes + kSectorSize - 1) / kSectorSize); }

// Sector layout: the stream, one directory sector, the FAT, the DIFAT sectors past the 109
// FAT sector ids the header holds.
struct Layout {
    // Sector ids follow file order: stream sectors 0 to streamSectors - 1, then the directory, the
    // FAT and the DIFAT.
    uint32_t streamSectors = 0;
    uint32_t directory = 0;
    uint32_t fatSectors = 0;
    uint32_t difatSectors = 0;
    uint32_t FirstFat() const { return directory + 1; }
    uint32_t FirstDifat() const { return FirstFat() + fatSectors; }
    uint32_t Total() const { return FirstDifat() + difatSectors; }
};

Layout PlanLayout(uint64_t streamSize) {
    Layout layout;
    layout.streamSectors = SectorsFor(streamSize);
    layout.directory = layout.streamSectors;
    // The FAT also covers its own sectors and those of the DIFAT: grow both until they fit.
    for (;;) {
        // Worked case: a 4096-byte stream takes sectors 0..7 and the directory takes 8. The first
        // pass sees 9 sectors and needs one FAT sector; the second sees 10, still needs one, and
        // stops.
        const uint32_t fat = (layout.Total() + kIdsPerSector - 1) / kIdsPerSector;
        // A DIFAT sector holds 127 FAT ids because its last slot links to the next one, so this is
        // the ceiling of the FAT sectors past 109 over 127: 110 FAT sectors take one DIFAT sector.
        const uint32_t difat =
            fat > kHeaderDifatEntries ? (fat - kHeaderDifatEntries + kIdsPerSector - 2) / (kIdsPerSector - 1) : 0;
        if (fat == layout.fatSectors && difat == layout.difatSectors) return layout;
        layout.fatSectors = fat;
        layout.difatSectors = difat;
    }
}

// Writes one 128-byte entry. The name must fit the 64-byte field, and its recorded length counts a
// terminating null, so "Root Entry" records 22.
void DirectoryEntry(ByteBuffer& out, const std::u16string& name, uint8_t type, uint32_t child, uint32_t start,
                    uint32_t size) {
    out.Append(name.data(), name.size() * 2);
    out.Zeros(64 - name.size() * 2);
    out.U16(name.empty() ? 0 : static_cast<uint16_t>((name.size() + 1) * 2));
    out.U8(type);
    // Unused entries (type 0) get colour 0; the others are black.
    out.U8(type == 0 ? 0 : 1);  // black
    out.U32(kNoStream);         // left sibling
    out.U32(kNoStream);         // right sibling
    out.U32(child);
    out.Zeros(16 + 4 + 8 + 8);  // class id, state bits, creation and modification times
    out.U32(start);
    out.U32(size);
    out.U32(0);  // high half of the size
}

ByteBuffer BuildHeader(const Layout& layout) {
    ByteBuffer h;
    static constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    h.Append(kSignature, 8);
    h.Zeros(16);    // class id
    h.U16(0x003E);  // minor version
    h.U16(0x0003);  // major version 3
    h.U16(0xFFFE);  // little-endian
    h.U16(9);       // 512-byte sectors
    h.U16(6);       // 64-byte mini sectors
    h.Zeros(6);
    h.U32(0);  // directory sectors (always 0 in version 3)
    h.U32(layout.fatSectors);
    h.U32(layout.directory);
    h.U32(0);  // transaction signature
    h.U32(kMiniStreamCutoff);
    h.U32(kEndOfChain);  // no mini FAT
    h.U32(0);
    // Points to the start of the DIFAT chain, or holds end of chain when the header's 109 slots
    // hold every FAT sector.
    h.U32(layout.difatSectors ? layout.FirstDifat() : kEndOfChain);
    h.U32(layout.difatSectors);
    for (uint32_t i = 0; i < kHeaderDifatEntries; ++i) {
        h.U32(i < layout.fatSectors ? layout.FirstFat() + i : kFreeSector);
    }
    return h;
}

ByteBuffer BuildFat(const Layout& layout) {
    ByteBuffer fat;
    // Entries past Total stay free. With 8 stream sectors, sectors 0..6 link to the next one, 7
    // and the directory (8) each end their chain, and 9 is marked as a FAT sector.
    for (uint32_t sector = 0; sector < layout.fatSectors * kIdsPerSector; ++sector) {
        uint32_t next = kFreeSector;
        // The stream is at least 4096 bytes, so there are at least 8 stream sectors.
        if (sector + 1 < layout.streamSectors) {
            next = sector + 1;
        } else if (sector + 1 == layout.streamSectors || sector == layout.directory) {
            next = kEndOfChain;
        } else if (sector >= layout.FirstFat() && sector < layout.FirstDifat()) {
            next = kFatSector;
        } else if (sector >= layout.FirstDifat() && sector < layout.Total()) {
            next = kDifatSector;
        }
        fat.U32(next);
    }
    return fat;
}

// Each DIFAT sector: 127 FAT sector ids, then the id of the next DIFAT sector.
ByteBuffer BuildDifat(const Layout& layout) {
    ByteBuffer difat;
    // The header already holds the first 109 FAT ids.
    uint32_t fatIndex = kHeaderDifatEntries;
    for (uint32_t d = 0; d < layout.difatSectors; ++d) {
        for (uint32_t i = 0; i < kIdsPerSector - 1; ++i, ++fatIndex) {
            difat.U32(fatIndex < layout.fatSectors ? layout.FirstFat() + fatIndex : kFreeSector);
        }
        difat.U32(d + 1 < layout.difatSectors ? layout.FirstDifat() + d + 1 : kEndOfChain);
    }
    return difat;
}

}  // namespace

void WriteCompoundFile(const std::string& path, const std::u16string& streamName,
                       const std::vector<ByteBuffer>& stream) {
    size_t written = 0;
    for (const ByteBuffer& part : stream) written += part.Size();
    // Keeps the size within 31 bits so that the cast below is exact.
    if (written > 0x7FFFFFFFu) throw Error("the workbook is too large for the .xls format");
    // Padding a short stream up to the cutoff keeps it in regular sectors, so no mini stream or
    // mini FAT is needed: 1000 bytes are declared as 4096.
    const uint32_t streamSize = std::max<uint32_t>(static_cast<uint32_t>(written), kMiniStreamCutoff);
    const Layout layout = PlanLayout(streamSize);

    ByteBuffer directory;
    // The root entry's child 1 is the stream entry. Four 128-byte entries fill exactly the one
    // directory sector that the layout reserves.
    DirectoryEntry(directory, u"Root Entry", 5, 1, kEndOfChain, 0);
    // The stream starts at sector 0, right after the header.
    DirectoryEntry(directory, streamName, 2, kNoStream, 0, streamSize);
    DirectoryEntry(directory, u"", 0, kNoStream, 0, 0);
    DirectoryEntry(directory, u"", 0, kNoStream, 0, 0);

    const ByteBuffer header = BuildHeader(layout);
    const ByteBuffer fat = BuildFat(layout);
    const ByteBuffer difat = BuildDifat(layout);
    // Fills zeros up to the end of the stream's last sector: 1000 bytes written leave 3096, and
    // 5000 leave 120.
    const size_t padding = static_cast<size_t>(layout.streamSectors) * kSectorSize - written;
    const std::vector<uint8_t> zeros(padding, 0);

    // These are views into buffers that stay alive until WriteFile returns. Their order must match
    // the layout: header, stream, padding, directory, FAT, DIFAT.
    std::vector<std::string_view> pieces;
    pieces.reserve(stream.size() + 5);
    const auto piece = [&pieces](const void* data, size_t size) {
        pieces.emplace_back(static_cast<const char*>(data), size);
    };
    piece(header.Data(), header.Size());
    for (const ByteBuffer& part : stream) piece(part.Data(), part.Size());
    piece(zeros.data(), zeros.size());
    piece(directory.Data(), directory.Size());
    piece(fat.Data(), fat.Size());
    piece(difat.Data(), difat.Size());
    if (const os::Status saved = os::WriteFile(path, os::WriteMode::Overwrite, pieces); !saved)
        throw Error(saved.reason());
}

}  // namespace excel::detail
