#include "platform/spreadsheet/xls_drawing.h"

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/biff_records.h"
#include "platform/spreadsheet/utf16.h"

namespace excel::detail {
namespace {

using namespace biff;

// Shape identifiers of the sheet's one drawing: its group shape, then one per shape.
constexpr uint32_t kDrawingId = 1;
constexpr uint32_t kGroupShapeId = 1024;
constexpr const char16_t* kNoteAuthor = u"Brivane";

// Office drawing record types.
enum : uint16_t {
    kDggContainer = 0xF000,
    kDgContainer = 0xF002,
    kSpgrContainer = 0xF003,
    kSpContainer = 0xF004,
    kFdgg = 0xF006,
    kFdg = 0xF008,
    kFspgr = 0xF009,
    kFsp = 0xF00A,
    kFopt = 0xF00B,
    kClientTextbox = 0xF00D,
    kClientAnchor = 0xF010,
    kClientData = 0xF011,
};

// Shape flags.
constexpr uint32_t kGroup = 0x0001;
constexpr uint32_t kPatriarch = 0x0004;
constexpr uint32_t kHaveAnchor = 0x0200;
constexpr uint32_t kHaveShapeType = 0x0800;
// Shape types.
constexpr uint16_t kHostControl = 201;
constexpr uint16_t kTextBox = 202;

constexpr size_t kHeaderSize = 8;

void Header(ByteBuffer& b, uint16_t version, uint16_t instance, uint16_t type, uint32_t length) {
    b.U16(static_cast<uint16_t>(version | instance << 4));
    b.U16(type);
    b.U32(length);
}

using Property = std::pair<uint16_t, uint32_t>;

void Options(ByteBuffer& b, std::initializer_list<Property> properties) {
    Header(b, 3, static_cast<uint16_t>(properties.size()), kFopt, static_cast<uint32_t>(6 * properties.size()));
    for (const auto& [id, value] : properties) {
        b.U16(id);
        b.U32(value);
    }
}

// Where a shape lies: from a cell corner plus an offset (1/1024 of the column width,
// 1/256 of the row height) to another.
struct Anchor {
    uint16_t flags;  // 1: moves with the cells; 2: sizes with them
    uint16_t left, leftOffset, top, topOffset, right, rightOffset, bottom, bottomOffset;
};

void ClientAnchor(ByteBuffer& b, const Anchor& a) {
    Header(b, 0, 0, kClientAnchor, 18);
    for (uint16_t v :
         {a.flags, a.left, a.leftOffset, a.top, a.topOffset, a.right, a.rightOffset, a.bottom, a.bottomOffset}) {
        b.U16(v);
    }
}

uint16_t Clamp(int32_t value, int32_t last) { return static_cast<uint16_t>(std::clamp(value, 0, last)); }

// A note's box stands to the right of its cell, as the application places it.
Anchor NoteAnchor(int32_t row, int32_t column) {
    const int32_t top = std::max(0, row - 1);
    return {3, Clamp(column + 1, 255), 15, Clamp(top, 65535), 10, Clamp(column + 3, 255), 15, Clamp(top + 4, 65535), 4};
}

// A filter button covers its heading cell.
Anchor ButtonAnchor(int32_t row, int32_t column) {
    return {1, Clamp(column, 255), 0, Clamp(row, 65535), 0, Clamp(column + 1, 255), 0, Clamp(row + 1, 65535), 0};
}

// The object record: common data (ftCmo), then a note's (ftNts) or a drop-down's scroll
// (ftSbs) and list data (ftLbsData), then the end (ftEnd).
ByteBuffer ObjectRecord(bool note, uint16_t objectId) {
    ByteBuffer b;
    b.U16(0x0015), b.U16(18);
    b.U16(note ? 0x0019 : 0x0014);  // comment, or drop-down list
    b.U16(objectId);
    b.U16(note ? 0x4011 : 0x2101);  // locked, printed / locked, a filter control
    b.Zeros(12);
    if (note) {
        b.U16(0x000D), b.U16(22);
        b.Zeros(16);  // no comment identifier
        b.U16(0);     // not shared
        b.U32(0);
    } else {
        b.U16(0x000C), b.U16(20);
        b.U32(0);
        b.U16(0), b.U16(0), b.U16(100), b.U16(1), b.U16(10);  // value, minimum, maximum, step, page
        b.U16(0), b.U16(16), b.U16(0);                        // vertical, 16 pixels wide
        b.U16(0x0013), b.U16(20);
        b.U16(0);            // no source range
        b.U16(0), b.U16(0);  // no lines, none selected
        b.U8(0x01);          // the control kind below applies
        b.U8(0x03);          // a filter drop-down
        b.U16(0);            // no edit box
        b.U16(0x0002);       // just the button
        b.U16(8), b.U16(0);  // lines shown, narrowest width
        b.U16(0), b.U8(0);   // empty current text
        b.U8(0);             // padding to an even size
    }
    b.U16(0), b.U16(0);
    return b;
}

// TXO with its text and the one formatting run, in CONTINUE records.
void TextRecords(ByteBuffer& stream, const std::u16string& text) {
    ByteBuffer txo;
    txo.U16(0x0212);  // left, top, text locked
    txo.U16(0);       // not rotated
    txo.Zeros(6);
    txo.U16(static_cast<uint16_t>(text.size()));
    txo.U16(text.empty() ? 0 : 16);
    txo.Zeros(4);
    Record(stream, kTxo, txo);
    if (text.empty()) return;
    const bool compressed = FitsInBytes(text);
    const size_t perRecord = compressed ? kMaxRecordData - 1 : (kMaxRecordData - 1) / 2;
    for (size_t done = 0; done < text.size();) {
        size_t count = std::min(perRecord, text.size() - done);
        if (done + count < text.size() && text[done + count - 1] >= 0xD800 && text[done + count - 1] <= 0xDBFF) --count;
        ByteBuffer part;
        part.U8(compressed ? 0 : 1);
        AppendCharacters(part, text.substr(done, count), compressed);
        Record(stream, kContinue, part);
        done += count;
    }
    ByteBuffer runs;
    runs.U16(0), runs.U16(0), runs.U32(0);  // from the first character, font 0
    runs.U16(static_cast<uint16_t>(text.size())), runs.Zeros(6);
    Record(stream, kContinue, runs);
}

}  // namespace

XlsDrawing::XlsDrawing(const SheetData& sheet) {
    if (const auto& filter = sheet.AutoFilter()) {
        for (int32_t column = filter->left; column <= filter->right; ++column) {
            shapes_.push_back({false, filter->top, column, nullptr});
        }
    }
    for (const auto& [cell, text] : sheet.Notes()) shapes_.push_back({true, cell.first, cell.second, &text});
}

void XlsDrawing::WriteGroup(ByteBuffer& stream) const {
    if (shapes_.empty()) return;
    const auto shapes = static_cast<uint32_t>(shapes_.size() + 1);  // with the group shape
    ByteBuffer body;
    Header(body, 0xF, 0, kDggContainer, 8 + 24 + 8 + 18);
    Header(body, 0, 0, kFdgg, 24);
    body.U32(kGroupShapeId + shapes);  // next free shape identifier
    body.U32(2);                       // one identifier cluster
    body.U32(shapes);
    body.U32(1);  // one drawing
    body.U32(kDrawingId), body.U32(shapes + 1);
    Options(body, {{0x00BF, 0x00080008}, {0x0181, 0x08000041}, {0x01C0, 0x08000040}});
    Record(stream, kMsoDrawingGroup, body);
}

ByteBuffer XlsDrawing::ShapeContainer(const Shape& shape, uint32_t shapeId) const {
    ByteBuffer inner;
    Header(inner, 2, shape.note ? kTextBox : kHostControl, kFsp, 8);
    inner.U32(shapeId);
    inner.U32(kHaveAnchor | kHaveShapeType);
    if (shape.note) {
        // Text box, pale yellow with a shadow, hidden until the pointer rests on the cell.
        Options(inner, {{0x0080, 0},
                        {0x0181, 0x08000050},
                        {0x0183, 0x08000050},
                        {0x01BF, 0x00100010},
                        {0x0201, 0x00000000},
                        {0x023F, 0x00030003},
                        {0x03BF, 0x00020002}});
        ClientAnchor(inner, NoteAnchor(shape.row, shape.column));
    } else {
        // A button without a line that neither prints nor takes text.
        Options(inner, {{0x007F, 0x01040104}, {0x00BF, 0x00080008}, {0x01FF, 0x00080000}, {0x03BF, 0x000A0000}});
        ClientAnchor(inner, ButtonAnchor(shape.row, shape.column));
    }
    Header(inner, 0, 0, kClientData, 0);
    // A note's container also counts the text box record that follows its object record.
    ByteBuffer container;
    Header(container, 0xF, 0, kSpContainer, static_cast<uint32_t>(inner.Size() + (shape.note ? kHeaderSize : 0)));
    container.Append(inner);
    return container;
}

void XlsDrawing::WriteObjects(ByteBuffer& stream) const {
    if (shapes_.empty()) return;
    std::vector<ByteBuffer> containers;
    size_t shapeBytes = 0;
    for (size_t k = 0; k < shapes_.size(); ++k) {
        containers.push_back(ShapeContainer(shapes_[k], kGroupShapeId + 1 + static_cast<uint32_t>(k)));
        shapeBytes += containers.back().Size() + (shapes_[k].note ? kHeaderSize : 0);
    }
    constexpr size_t kGroupShapeBytes = kHeaderSize + (kHeaderSize + 16) + (kHeaderSize + 8);
    const auto groupLength = static_cast<uint32_t>(kGroupShapeBytes + shapeBytes);

    // The drawing's containers open in the first record and span all the shapes' records.
    ByteBuffer first;
    Header(first, 0xF, 0, kDgContainer, (kHeaderSize + 8) + kHeaderSize + groupLength);
    Header(first, 0, static_cast<uint16_t>(kDrawingId), kFdg, 8);
    first.U32(static_cast<uint32_t>(shapes_.size() + 1));
    first.U32(kGroupShapeId + static_cast<uint32_t>(shapes_.size()));
    Header(first, 0xF, 0, kSpgrContainer, groupLength);
    Header(first, 0xF, 0, kSpContainer, kGroupShapeBytes - kHeaderSize);
    Header(first, 1, 0, kFspgr, 16);
    first.Zeros(16);
    Header(first, 2, 0, kFsp, 8);
    first.U32(kGroupShapeId);
    first.U32(kGroup | kPatriarch);

    for (size_t k = 0; k < shapes_.size(); ++k) {
        const Shape& shape = shapes_[k];
        ByteBuffer drawing = k == 0 ? std::move(first) : ByteBuffer{};
        drawing.Append(containers[k]);
        Record(stream, kMsoDrawing, drawing);
        Record(stream, kObj, ObjectRecord(shape.note, static_cast<uint16_t>(k + 1)));
        if (!shape.note) continue;
        ByteBuffer textbox;
        Header(textbox, 0, 0, kClientTextbox, 0);
        Record(stream, kMsoDrawing, textbox);
        TextRecords(stream, Utf16FromUtf8(*shape.text));
    }
    for (size_t k = 0; k < shapes_.size(); ++k) {
        const Shape& shape = shapes_[k];
        if (!shape.note) continue;
        ByteBuffer note;
        note.U16(static_cast<uint16_t>(shape.row)), note.U16(static_cast<uint16_t>(shape.column));
        note.U16(0);  // hidden
        note.U16(static_cast<uint16_t>(k + 1));
        AppendString(note, kNoteAuthor);
        note.U8(0);
        Record(stream, kNote, note);
    }
}

}  // namespace excel::detail
