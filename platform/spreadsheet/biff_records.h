#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/spreadsheet/byte_buffer.h"

namespace excel::detail::biff {

// Record types of the workbook stream used here.
enum RecordType : uint16_t {
    kEof = 0x000A,
    kCodePage = 0x0042,
    kExternSheet = 0x0017,
    kName = 0x0018,
    kNote = 0x001C,
    kFont = 0x0031,
    kContinue = 0x003C,
    kWindow1 = 0x003D,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kAutoFilterInfo = 0x009D,
    kMergedCells = 0x00E5,
    kMsoDrawingGroup = 0x00EB,
    kMsoDrawing = 0x00EC,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kSupBook = 0x01AE,
    kTxo = 0x01B6,
    kBlank = 0x0201,
    kRk = 0x027E,
    kMulRk = 0x00BD,
    kNumber = 0x0203,
    kRow = 0x0208,
    kObj = 0x005D,
    kWindow2 = 0x023E,
    kStyle = 0x0293,
    kBof = 0x0809,
    kDimensions = 0x0200,
    kXf = 0x00E0,
};

// The most data one record carries; the rest follows in CONTINUE records.
inline constexpr size_t kMaxRecordData = 8224;

// Appends a record; a body longer than one record carries continues in CONTINUE records.
void Record(ByteBuffer& stream, uint16_t type, const ByteBuffer& body);
// Appends a record that fits in one (the common case, without building a body first).
void RecordHeader(ByteBuffer& stream, uint16_t type, uint16_t size);

// Whether every unit fits in one byte, so that the string can be stored compressed.
bool FitsInBytes(const std::u16string& text);
// The characters of a string after its flag byte: one byte each when compressed, else UTF-16.
void AppendCharacters(ByteBuffer& out, const std::u16string& text, bool compressed);
// XLUnicodeString (16-bit count) and ShortXLUnicodeString (8-bit count).
void AppendString(ByteBuffer& out, const std::u16string& text);
void AppendShortString(ByteBuffer& out, const std::u16string& text);

// The shared string table (SST with its CONTINUE records) and its index (EXTSST).
// references: how many cells refer to the table.
void SharedStrings(ByteBuffer& stream, const std::vector<std::u16string>& strings, uint32_t references);

}  // namespace excel::detail::biff
