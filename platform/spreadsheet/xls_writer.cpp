#include "platform/spreadsheet/xls_writer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/spreadsheet/biff_records.h"
#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/rk_number.h"
#include "platform/spreadsheet/utf16.h"
#include "platform/spreadsheet/xls_drawing.h"

namespace excel::detail {
namespace {

using namespace biff;

constexpr int32_t kXlsRows = 65536;
constexpr int32_t kXlsColumns = 256;
constexpr const char16_t* kFontName = u"Calibri";
constexpr double kDefaultFontSize = CellFormat{}.fontSize;
// XF records 0 to 14 are cell styles; cell formats start here (style id 0 is the default).
constexpr uint16_t kFirstCellXf = 15;
constexpr uint16_t kTextNumberFormat = 49;  // the built-in format "@"
constexpr uint16_t kAutomaticColor = 0x40;
constexpr uint16_t kWindowBackground = 0x41;
constexpr uint16_t kRowsPerBlock = 32;
constexpr double kDefaultColumnWidth = 8.43;

// A width in characters as the file stores it: in 1/256 of a character, with the few pixels of
// margin every column has (a 7-pixel digit and 5 pixels of margin at the default font).
uint16_t ColumnWidthUnits(double width) {
    const double pixels = width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
    return static_cast<uint16_t>(std::floor(pixels * 256 / 7));
}

class XlsWriter {
public:
    explicit XlsWriter(const SheetData& sheet) : sheet_(sheet), drawing_(sheet) {}

    // The stream in parts, so that the large cell table is never copied to grow a buffer.
    std::vector<ByteBuffer> Build() {
        CheckLimits();
        CollectStrings();
        CollectFonts();
        Globals();
        out_.PutU32At(sheetOffsetAt_, static_cast<uint32_t>(out_.Size()));
        EndPart();
        Sheet();
        EndPart();
        return std::move(parts_);
    }

private:
    void CheckLimits() const {
        const auto& rows = sheet_.Rows();
        bool fits = rows.size() <= kXlsRows;
        for (const auto& cells : rows) fits = fits && (cells.empty() || cells.back().column < kXlsColumns);
        for (const Area& m : sheet_.Merges()) fits = fits && m.bottom < kXlsRows && m.right < kXlsColumns;
        for (const auto& [cell, text] : sheet_.Notes())
            fits = fits && cell.first < kXlsRows && cell.second < kXlsColumns;
        if (const auto& f = sheet_.AutoFilter()) fits = fits && f->bottom < kXlsRows && f->right < kXlsColumns;
        if (!fits) throw Error("the sheet is larger than the .xls format holds (65,536 rows, 256 columns)");
    }

    // The shared strings in order of first use, and how many cells refer to them.
    void CollectStrings() {
        sstIndex_.assign(sheet_.TextCount(), std::numeric_limits<uint32_t>::max());
        for (const auto& cells : sheet_.Rows()) {
            for (const Cell& cell : cells) {
                if (cell.kind != CellKind::Text) continue;
                ++sstReferences_;
                if (sstIndex_[cell.text] == std::numeric_limits<uint32_t>::max()) {
                    sstIndex_[cell.text] = static_cast<uint32_t>(sst_.size());
                    sst_.push_back(Utf16FromUtf8(sheet_.Text(cell.text)));
                }
            }
        }
    }

    void CollectFonts() {
        for (uint16_t s = 0; s < sheet_.Styles().size(); ++s) {
            const double size = sheet_.Styles()[s].fontSize;
            if (size != kDefaultFontSize && std::find(fontSizes_.begin(), fontSizes_.end(), size) == fontSizes_.end()) {
                fontSizes_.push_back(size);
            }
        }
    }

    // Font index 4 does not exist in this format: the first four are the default font, the
    // others follow from index 5.
    uint16_t FontIndex(double size) const {
        if (size == kDefaultFontSize) return 0;
        return static_cast<uint16_t>(5 + (std::find(fontSizes_.begin(), fontSizes_.end(), size) - fontSizes_.begin()));
    }

    void Bof(uint16_t kind) {
        RecordHeader(out_, kBof, 16);
        out_.U16(0x0600);  // BIFF8
        out_.U16(kind);
        out_.U16(0x0DBB);  // build
        out_.U16(0x07CC);  // year
        out_.U32(0);
        out_.U32(0x06);  // lowest version that saved it
    }

    void Eof() { RecordHeader(out_, kEof, 0); }

    void EndPart() {
        parts_.push_back(std::move(out_));
        out_ = ByteBuffer{};
    }

    void Globals() {
        Bof(0x0005);
        RecordHeader(out_, kCodePage, 2);
        out_.U16(1200);  // texts are UTF-16
        RecordHeader(out_, kWindow1, 18);
        out_.U16(0), out_.U16(0), out_.U16(0x3000), out_.U16(0x2000);  // position and size
        out_.U16(0x0038);                                              // scroll bars and sheet tabs shown
        out_.U16(0), out_.U16(0), out_.U16(1), out_.U16(600);          // active and first tab, one selected, tab ratio
        for (int i = 0; i < 4; ++i) Font(kDefaultFontSize);
        for (double size : fontSizes_) Font(size);
        for (int i = 0; i < kFirstCellXf; ++i) StyleXf();
        for (uint16_t s = 0; s < sheet_.Styles().size(); ++s) CellXf(sheet_.Styles()[s]);
        RecordHeader(out_, kStyle, 4);
        out_.U16(0x8000);  // built-in style on XF 0
        out_.U8(0);        // "Normal"
        out_.U8(0xFF);
        BoundSheet();
        if (sheet_.AutoFilter()) FilterDatabaseName(*sheet_.AutoFilter());
        drawing_.WriteGroup(out_);
        SharedStrings(out_, sst_, sstReferences_);
        Eof();
    }

    void Font(double size) {
        ByteBuffer body;
        body.U16(static_cast<uint16_t>(std::lround(size * 20)));  // twips
        body.U16(0);                                              // not italic, struck out, outlined or shadowed
        body.U16(0x7FFF);                                         // automatic colour
        body.U16(400);                                            // normal weight
        body.U16(0);                                              // no super- or subscript
        body.U8(0);                                               // not underlined
        body.U8(0), body.U8(0), body.U8(0);                       // family, character set, reserved
        AppendShortString(body, kFontName);
        Record(out_, kFont, body);
    }

    void StyleXf() {
        RecordHeader(out_, kXf, 20);
        out_.U16(0), out_.U16(0);
        out_.U16(0xFFF5);  // locked, a style, no parent
        out_.U8(0x20);     // bottom-aligned
        out_.U8(0), out_.U8(0), out_.U8(0);
        out_.U32(0), out_.U32(0);
        out_.U16(static_cast<uint16_t>(kAutomaticColor | kWindowBackground << 7));
    }

    void CellXf(const CellFormat& f) {
        RecordHeader(out_, kXf, 20);
        out_.U16(FontIndex(f.fontSize));
        out_.U16(f.textFormat ? kTextNumberFormat : 0);
        out_.U16(0x0001);  // locked, a cell format whose parent is the Normal style
        // The alignment codes are those of HorizontalAlign: general, left, centre, right.
        out_.U8(static_cast<uint8_t>(static_cast<uint8_t>(f.align) | 2 << 4));  // bottom-aligned
        out_.U8(0), out_.U8(0);
        out_.U8(0xFC);  // number format, font, alignment, borders, fill and protection all its own
        const uint32_t line = f.thinBorders ? 1 : 0;
        const uint32_t color = f.thinBorders ? kAutomaticColor : 0;
        out_.U32(line | line << 4 | line << 8 | line << 12 | color << 16 | color << 23);
        out_.U32(color | color << 7 | (f.colorIndex ? 1u : 0u) << 26);  // top, bottom; solid fill
        const uint16_t fore = f.colorIndex ? static_cast<uint16_t>(f.colorIndex + 7) : kAutomaticColor;
        out_.U16(static_cast<uint16_t>(fore | kWindowBackground << 7));
    }

    void BoundSheet() {
        ByteBuffer body;
        body.U32(0);  // stream offset of the sheet, set once known
        body.U8(0);   // visible
        body.U8(0);   // worksheet
        AppendShortString(body, u"Sheet1");
        sheetOffsetAt_ = out_.Size() + 4;
        Record(out_, kBoundSheet, body);
    }

    // The hidden built-in name that tells the filtered range, through a reference to this
    // workbook's own sheet.
    void FilterDatabaseName(const Area& filter) {
        RecordHeader(out_, kSupBook, 4);
        out_.U16(1);       // one sheet
        out_.U16(0x0401);  // this workbook
        RecordHeader(out_, kExternSheet, 8);
        out_.U16(1);
        out_.U16(0), out_.U16(0), out_.U16(0);  // supporting book 0, sheets 0 to 0
        ByteBuffer body;
        body.U16(0x0021);  // hidden, built-in
        body.U8(0);        // no shortcut key
        body.U8(1);        // name length: the one built-in code
        body.U16(11);      // formula length
        body.U16(0);
        body.U16(1);  // local to sheet 1
        body.U8(0), body.U8(0), body.U8(0), body.U8(0);
        body.U8(0);     // compressed
        body.U8(0x0D);  // _FilterDatabase
        body.U8(0x3B);  // area reference to a sheet
        body.U16(0);    // through extern sheet entry 0
        body.U16(static_cast<uint16_t>(filter.top)), body.U16(static_cast<uint16_t>(filter.bottom));
        body.U16(static_cast<uint16_t>(filter.left)), body.U16(static_cast<uint16_t>(filter.right));
        Record(out_, kName, body);
    }

    void Sheet() {
        Bof(0x0010);
        Columns();
        if (const auto& filter = sheet_.AutoFilter()) {
            RecordHeader(out_, kAutoFilterInfo, 2);
            out_.U16(static_cast<uint16_t>(filter->Columns()));
        }
        Dimensions();
        EndPart();
        Cells();
        EndPart();
        drawing_.WriteObjects(out_);
        RecordHeader(out_, kWindow2, 18);
        out_.U16(0x06B6);  // grid, headers, zeros, outline symbols shown; the selected sheet
        out_.U16(0), out_.U16(0);
        out_.U16(kAutomaticColor), out_.U16(0);
        out_.U16(0), out_.U16(0), out_.U16(0), out_.U16(0);
        MergedCells();
        Eof();
    }

    void Columns() {
        RecordHeader(out_, kDefColWidth, 2);
        out_.U16(8);
        for (const ColumnRun& run : sheet_.ColumnRuns(kXlsColumns)) {
            const double characters = run.width.value_or(kDefaultColumnWidth);
            RecordHeader(out_, kColInfo, 12);
            out_.U16(static_cast<uint16_t>(run.first)), out_.U16(static_cast<uint16_t>(run.last));
            out_.U16(ColumnWidthUnits(characters));
            out_.U16(static_cast<uint16_t>(kFirstCellXf + run.style));
            out_.U16(characters == 0 ? 0x0001 : 0x0000);  // hidden at width 0
            out_.U16(0);
        }
    }

    void Dimensions() {
        const auto& rows = sheet_.Rows();
        uint32_t firstRow = 0, lastRow = 0;
        uint16_t firstColumn = 0, lastColumn = 0;
        bool any = false;
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].empty()) continue;
            if (!any) firstRow = static_cast<uint32_t>(r), firstColumn = rows[r].front().column;
            any = true;
            lastRow = static_cast<uint32_t>(r) + 1;
            firstColumn = std::min(firstColumn, rows[r].front().column);
            lastColumn = std::max<uint16_t>(lastColumn, static_cast<uint16_t>(rows[r].back().column + 1));
        }
        RecordHeader(out_, kDimensions, 14);
        out_.U32(firstRow), out_.U32(lastRow);
        out_.U16(firstColumn), out_.U16(lastColumn);
        out_.U16(0);
    }

    // Blocks of 32 rows: the ROW records, then the cells of those rows.
    void Cells() {
        const auto& rows = sheet_.Rows();
        size_t cells = 0;
        for (const auto& row : rows) cells += row.size();
        out_.Reserve(rows.size() * 20 + cells * 18);
        for (size_t block = 0; block < rows.size(); block += kRowsPerBlock) {
            const size_t end = std::min(rows.size(), block + kRowsPerBlock);
            for (size_t r = block; r < end; ++r) {
                if (rows[r].empty()) continue;
                RecordHeader(out_, kRow, 16);
                out_.U16(static_cast<uint16_t>(r));
                out_.U16(rows[r].front().column), out_.U16(static_cast<uint16_t>(rows[r].back().column + 1));
                out_.U16(0x00FF);  // default height
                out_.U16(0), out_.U16(0);
                out_.U32(0x00000100);
            }
            for (size_t r = block; r < end; ++r) RowCells(static_cast<uint16_t>(r), rows[r]);
        }
    }

    static uint16_t Xf(const Cell& cell) { return static_cast<uint16_t>(kFirstCellXf + cell.style); }

    // Numbers that the short RK form holds exactly go into RK records, neighbours in one row
    // together into a MULRK record; the others into records of their own.
    void RowCells(uint16_t row, const std::vector<Cell>& cells) {
        for (size_t i = 0; i < cells.size();) {
            const auto rk = cells[i].kind == CellKind::Number ? RkNumber(cells[i].number) : std::nullopt;
            if (!rk) {
                CellRecord(row, cells[i++]);
                continue;
            }
            runRk_.assign(1, *rk);
            size_t next = i + 1;
            for (; next < cells.size() && cells[next].column == cells[next - 1].column + 1 &&
                   cells[next].kind == CellKind::Number;
                 ++next) {
                const auto more = RkNumber(cells[next].number);
                if (!more) break;
                runRk_.push_back(*more);
            }
            if (runRk_.size() == 1) {
                RecordHeader(out_, kRk, 10);
                out_.U16(row), out_.U16(cells[i].column), out_.U16(Xf(cells[i]));
                out_.U32(runRk_[0]);
            } else {
                RecordHeader(out_, kMulRk, static_cast<uint16_t>(6 + 6 * runRk_.size()));
                out_.U16(row), out_.U16(cells[i].column);
                for (size_t k = 0; k < runRk_.size(); ++k) out_.U16(Xf(cells[i + k])), out_.U32(runRk_[k]);
                out_.U16(cells[next - 1].column);
            }
            i = next;
        }
    }

    void CellRecord(uint16_t row, const Cell& cell) {
        const uint16_t xf = Xf(cell);
        switch (cell.kind) {
            case CellKind::Number:
                RecordHeader(out_, kNumber, 14);
                out_.U16(row), out_.U16(cell.column), out_.U16(xf);
                out_.F64(cell.number);
                break;
            case CellKind::Text:
                RecordHeader(out_, kLabelSst, 10);
                out_.U16(row), out_.U16(cell.column), out_.U16(xf);
                out_.U32(sstIndex_[cell.text]);
                break;
            case CellKind::Blank:
                RecordHeader(out_, kBlank, 6);
                out_.U16(row), out_.U16(cell.column), out_.U16(xf);
                break;
        }
    }

    // At most 1026 areas a record.
    void MergedCells() {
        const auto& merges = sheet_.Merges();
        for (size_t first = 0; first < merges.size(); first += 1026) {
            const size_t count = std::min<size_t>(1026, merges.size() - first);
            RecordHeader(out_, kMergedCells, static_cast<uint16_t>(2 + 8 * count));
            out_.U16(static_cast<uint16_t>(count));
            for (size_t i = first; i < first + count; ++i) {
                out_.U16(static_cast<uint16_t>(merges[i].top)), out_.U16(static_cast<uint16_t>(merges[i].bottom));
                out_.U16(static_cast<uint16_t>(merges[i].left)), out_.U16(static_cast<uint16_t>(merges[i].right));
            }
        }
    }

    const SheetData& sheet_;
    XlsDrawing drawing_;
    ByteBuffer out_;
    std::vector<ByteBuffer> parts_;
    std::vector<std::u16string> sst_;
    std::vector<uint32_t> sstIndex_;
    uint32_t sstReferences_ = 0;
    std::vector<double> fontSizes_;
    size_t sheetOffsetAt_ = 0;
    std::vector<uint32_t> runRk_;
};

}  // namespace

void WriteXls(const SheetData& sheet, const std::string& path) {
    WriteCompoundFile(path, u"Workbook", XlsWriter(sheet).Build());
}

}  // namespace excel::detail
