/*
 * Turns A1-style addresses and 1-based cell positions into 0-based, inclusive Areas, throwing
 * excel::Error on anything malformed or outside the sheet. ParseAddress splits at the first colon,
 * parses each end with ParseReference, and then orders the ends so that top <= bottom and left <=
 * right. A reference without row digits stands for every row of its columns.
 */
#include "platform/spreadsheet/area.h"

#include <algorithm>
#include <string>

#include "platform/spreadsheet/error.h"

namespace excel::detail {
namespace {

[[noreturn]] void BadAddress(std::string_view address) {
    throw Error("not a cell or column address: \"" + std::string(address) + "\"");
}

// One reference: optional "$", column letters, optional "$", optional row digits.
// A missing part comes back as -1.
struct Reference {
    int32_t row = -1;
    int32_t column = -1;
};

Reference ParseReference(std::string_view text, std::string_view whole) {
    Reference ref;
    size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    int64_t column = 0;
    size_t letters = 0;
    for (; i < text.size(); ++i, ++letters) {
        // Clearing bit 0x20 folds 'a'..'z' onto 'A'..'Z', so "ay" parses like "AY".
        const char c = static_cast<char>(text[i] & ~0x20);  // upper case
        if (c < 'A' || c > 'Z') break;
        // Letters count in base 26 with digits 1..26: "AY" is 1*26 + 25 = 51, stored as column 50.
        column = column * 26 + (c - 'A' + 1);
        // Checked after each letter, so a long run of letters throws before the value can grow
        // without bound.
        if (column > kMaxColumns) BadAddress(whole);
    }
    if (letters > 0) ref.column = static_cast<int32_t>(column - 1);
    if (i < text.size() && text[i] == '$') ++i;
    int64_t row = 0;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        row = row * 10 + (text[i] - '0');
        if (row > kMaxRows) BadAddress(whole);
    }
    if (digits > 0) {
        // There is no row 0, so "A0" throws.
        if (row == 0) BadAddress(whole);
        ref.row = static_cast<int32_t>(row - 1);
    }
    // Trailing text or a missing column throws: "7" and "A1x" both fail.
    if (i != text.size() || letters == 0) BadAddress(whole);
    return ref;
}

}  // namespace

Area Union(const Area& a, const Area& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

Area CellArea(int32_t row, int32_t column) {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns) {
        throw Error("cell (" + std::to_string(row) + ", " + std::to_string(column) + ") lies outside the sheet");
    }
    return {row - 1, column - 1, row - 1, column - 1};
}

Area ParseAddress(std::string_view address) {
    const size_t colon = address.find(':');
    const Reference first = ParseReference(address.substr(0, colon), address);
    // Without a colon both ends are the same reference, so "C" covers column 2 from top to bottom.
    const Reference last = colon == std::string_view::npos ? first : ParseReference(address.substr(colon + 1), address);
    // Either both ends name cells, or both name whole columns.
    if ((first.row < 0) != (last.row < 0)) BadAddress(address);
    Area area;
    if (first.row < 0) {
        // "B:AY" gives {0, 1, 1048575, 50}.
        area = {0, first.column, kMaxRows - 1, last.column};
    } else {
        area = {first.row, first.column, last.row, last.column};
    }
    // Reversed ends are accepted: "K1:H1" becomes left 7, right 10.
    if (area.top > area.bottom) std::swap(area.top, area.bottom);
    if (area.left > area.right) std::swap(area.left, area.right);
    return area;
}

}  // namespace excel::detail
