/*
 * Writes the BIFF building blocks into a little-endian ByteBuffer. These are record headers,
 * records split into CONTINUE records beyond 8224 bytes of data, and strings with an 8- or 16-bit
 * count and a compression flag. They also include the shared string table with its EXTSST index.
 * SharedStrings writes its records in place and patches each record's size once that record is
 * closed.
 */
#include "platform/spreadsheet/biff_records.h"

#include <algorithm>

namespace excel::detail::biff {

void RecordHeader(ByteBuffer& stream, uint16_t type, uint16_t size) {
    stream.U16(type);
    stream.U16(size);
}

void Record(ByteBuffer& stream, uint16_t type, const ByteBuffer& body) {
    size_t done = 0;
    // A do-while, so an empty body still yields one header of size 0. A 10000-byte body gives a
    // record of 8224 bytes, then a CONTINUE of 1776.
    do {
        const size_t part = std::min(kMaxRecordData, body.Size() - done);
        RecordHeader(stream, done == 0 ? type : static_cast<uint16_t>(kContinue), static_cast<uint16_t>(part));
        stream.Append(body.Data() + done, part);
        done += part;
    } while (done < body.Size());
}

bool FitsInBytes(const std::u16string& text) {
    // The compressed form keeps only a unit's low byte, so only units up to 0xFF qualify.
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

namespace {

void AppendUnits(ByteBuffer& out, const char16_t* units, size_t count, bool compressed) {
    if (!compressed) {
        // The uncompressed form copies the char16_t units as they lie in memory, which is UTF-16LE
        // on the little-endian host the buffer asserts.
        out.Append(units, count * 2);
        return;
    }
    for (size_t i = 0; i < count; ++i) out.U8(static_cast<uint8_t>(units[i]));
}

}  // namespace

void AppendCharacters(ByteBuffer& out, const std::u16string& text, bool compressed) {
    AppendUnits(out, text.data(), text.size(), compressed);
}

void AppendString(ByteBuffer& out, const std::u16string& text) {
    const bool compressed = FitsInBytes(text);
    out.U16(static_cast<uint16_t>(text.size()));
    out.U8(compressed ? 0 : 1);
    AppendCharacters(out, text, compressed);
}

void AppendShortString(ByteBuffer& out, const std::u16string& text) {
    const bool compressed = FitsInBytes(text);
    out.U8(static_cast<uint8_t>(text.size()));
    out.U8(compressed ? 0 : 1);
    AppendCharacters(out, text, compressed);
}

void SharedStrings(ByteBuffer& stream, const std::vector<std::u16string>& strings, uint32_t references) {
    // Records are written in place, so that the index can name where each bucket starts.
    size_t recordStart = 0;
    // open writes a header with size 0 and remembers its start. close patches the size field at
    // offset 2 with the bytes written after the 4-byte header.
    const auto open = [&](uint16_t type) {
        recordStart = stream.Size();
        RecordHeader(stream, type, 0);
    };
    const auto close = [&] {
        stream.PutU16At(recordStart + 2, static_cast<uint16_t>(stream.Size() - recordStart - 4));
    };
    const auto room = [&] { return kMaxRecordData - (stream.Size() - recordStart - 4); };

    struct Bucket {
        uint32_t streamOffset;
        uint16_t recordOffset;
    };
    // At least 8 strings per bucket, and more beyond 8000 strings so that the index stays near
    // 1000 entries. For example, 20000 strings give (20000 + 999) / 1000 = 20 per bucket.
    const size_t perBucket = std::max<size_t>(8, (strings.size() + 999) / 1000);
    std::vector<Bucket> buckets;

    open(kSst);
    stream.U32(references);
    stream.U32(static_cast<uint32_t>(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i) {
        const std::u16string& s = strings[i];
        const bool compressed = FitsInBytes(s);
        const size_t unit = compressed ? 1 : 2;
        // A string's count and flag, and its first character, never part.
        if (room() < 3 + unit) {
            close();
            open(kContinue);
        }
        // Taken after any switch of record, so both offsets point at the string's count.
        // recordOffset counts from the start of the record's header.
        if (i % perBucket == 0) {
            buckets.push_back(
                {static_cast<uint32_t>(stream.Size()), static_cast<uint16_t>(stream.Size() - recordStart)});
        }
        stream.U16(static_cast<uint16_t>(s.size()));
        stream.U8(compressed ? 0 : 1);
        // Characters continue in the next record after a flag byte of their own; a surrogate
        // pair stays in one record.
        for (size_t done = 0;;) {
            // As many whole units as fit: with 5 bytes of room and 2-byte units, 2 are written.
            size_t count = std::min(room() / unit, s.size() - done);
            // A high surrogate that would end this part while more units follow is held back for
            // the next record.
            if (count > 0 && done + count < s.size() && s[done + count - 1] >= 0xD800 &&
                s[done + count - 1] <= 0xDBFF) {
                --count;
            }
            AppendUnits(stream, s.data() + done, count, compressed);
            done += count;
            if (done == s.size()) break;
            close();
            open(kContinue);
            // Each CONTINUE that carries on a string's characters repeats the flag byte, which the
            // next room() already accounts for.
            stream.U8(compressed ? 0 : 1);
        }
    }
    close();

    ByteBuffer index;
    index.U16(static_cast<uint16_t>(perBucket));
    for (const Bucket& b : buckets) {
        index.U32(b.streamOffset);
        index.U16(b.recordOffset);
        // Each index entry takes 8 bytes: the stream offset, the record offset, and two zero
        // bytes.
        index.U16(0);
    }
    Record(stream, kExtSst, index);
}

}  // namespace excel::detail::biff
