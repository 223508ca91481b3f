#include "platform/spreadsheet/xlsx_writer.h"

#include <locale.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/xlsx_package.h"

namespace excel::detail {
namespace {

// The author named on notes.
constexpr const char* kNoteAuthor = "Brivane";

// The library writes numbers (cell values, column widths, font sizes) with the C library's printf,
// which follows the numeric locale: under a German one 1912.5 would go into the file as "1912,5",
// which readers refuse or misread. While one lives, the calling thread formats numbers as the C
// locale does; the process's locale, which Qt takes from the environment, stays as it is.
class CNumbersInThisThread {
public:
    CNumbersInThisThread() {
        const locale_t base = duplocale(uselocale(static_cast<locale_t>(nullptr)));
        if (base != nullptr) c_numbers_ = newlocale(LC_NUMERIC_MASK, "C", base);
        if (c_numbers_ == nullptr) {
            const int error = errno;
            if (base != nullptr) freelocale(base);
            throw Error(std::strerror(error));
        }
        previous_ = uselocale(c_numbers_);
    }
    ~CNumbersInThisThread() {
        uselocale(previous_);
        freelocale(c_numbers_);
    }
    CNumbersInThisThread(const CNumbersInThisThread&) = delete;
    CNumbersInThisThread& operator=(const CNumbersInThisThread&) = delete;

private:
    locale_t c_numbers_ = nullptr;
    locale_t previous_ = nullptr;
};

// The folder that holds the file at path.
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

class XlsxWriter {
public:
    XlsxWriter(const SheetData& sheet, const std::string& path) : sheet_(sheet), temporaries_(FolderOf(path)) {
        // Row by row with little memory, unless notes or merges over several rows need the
        // whole sheet held by the library.
        const bool byRow = sheet.Notes().empty() && std::all_of(sheet.Merges().begin(), sheet.Merges().end(),
                                                                [](const Area& m) { return m.top == m.bottom; });
        lxw_workbook_options options{};
        options.constant_memory = byRow ? LXW_TRUE : LXW_FALSE;
        // The library keeps the parts in temporary files until they go into the zip: beside the
        // file, where there is room for the file, rather than in a temporary folder that may be
        // small or full.
        options.tmpdir = temporaries_.data();
        workbook_ = workbook_new_opt(path.c_str(), &options);
        if (!workbook_) throw Error(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        worksheet_ = workbook_add_worksheet(workbook_, "Sheet1");
        formats_.resize(sheet.Styles().size(), nullptr);
    }

    void Write() {
        if (!worksheet_) Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        WriteColumns();
        WriteRows();
        worksheet_set_comments_author(worksheet_, kNoteAuthor);
        for (const auto& [cell, text] : sheet_.Notes()) {
            Check(worksheet_write_comment(worksheet_, static_cast<lxw_row_t>(cell.first),
                                          static_cast<lxw_col_t>(cell.second), text.c_str()));
        }
        if (const auto& filter = sheet_.AutoFilter()) {
            Check(worksheet_autofilter(worksheet_, static_cast<lxw_row_t>(filter->top),
                                       static_cast<lxw_col_t>(filter->left), static_cast<lxw_row_t>(filter->bottom),
                                       static_cast<lxw_col_t>(filter->right)));
        }
        const lxw_error closed = workbook_close(workbook_);
        workbook_ = nullptr;
        Check(closed);
        if (firstError_ != LXW_NO_ERROR) {
            throw Error(lxw_strerror(firstError_));
        }
    }

    ~XlsxWriter() {
        if (workbook_) lxw_workbook_free(workbook_);
    }

    // The rows of the sheet that hold a cell: each is a row of the package's sheet.
    int RowsWritten() const { return static_cast<int>(std::count(rowsWritten_.begin(), rowsWritten_.end(), true)); }

private:
    // Errors are collected so that the library always gets to release what it holds.
    void Check(lxw_error error) {
        if (error != LXW_NO_ERROR && firstError_ == LXW_NO_ERROR) firstError_ = error;
    }

    lxw_format* Format(uint16_t style) {
        if (!formats_[style]) {
            const CellFormat& f = sheet_.Styles()[style];
            lxw_format* format = workbook_add_format(workbook_);
            format_set_font_size(format, f.fontSize);
            if (f.colorIndex != 0) {
                format_set_pattern(format, LXW_PATTERN_SOLID);
                format_set_bg_color(format, PaletteColor(f.colorIndex));
            }
            if (f.thinBorders) format_set_border(format, LXW_BORDER_THIN);
            switch (f.align) {
                case HorizontalAlign::General: break;
                case HorizontalAlign::Left: format_set_align(format, LXW_ALIGN_LEFT); break;
                case HorizontalAlign::Center: format_set_align(format, LXW_ALIGN_CENTER); break;
                case HorizontalAlign::Right: format_set_align(format, LXW_ALIGN_RIGHT); break;
            }
            if (f.textFormat) format_set_num_format(format, "@");
            formats_[style] = format;
        }
        return formats_[style];
    }

    void WriteColumns() {
        for (const ColumnRun& run : sheet_.ColumnRuns(kMaxColumns)) {
            Check(worksheet_set_column(worksheet_, static_cast<lxw_col_t>(run.first), static_cast<lxw_col_t>(run.last),
                                       run.width.value_or(LXW_DEF_COL_WIDTH),
                                       run.style != 0 ? Format(run.style) : nullptr));
        }
    }

    // In row order, as the row-by-row mode needs: each row's merged areas, then its cells. A merged
    // area fills each of its rows with cells.
    void WriteRows() {
        std::vector<Area> merges = sheet_.Merges();
        std::sort(merges.begin(), merges.end(), [](const Area& a, const Area& b) { return a.top < b.top; });
        auto merge = merges.begin();
        const auto& rows = sheet_.Rows();
        const auto mark_written = [&](size_t first, size_t last) {
            if (rowsWritten_.size() <= last) rowsWritten_.resize(last + 1);
            std::fill(rowsWritten_.begin() + static_cast<std::ptrdiff_t>(first),
                      rowsWritten_.begin() + static_cast<std::ptrdiff_t>(last) + 1, true);
        };
        for (size_t row = 0; row < rows.size() || merge != merges.end(); ++row) {
            const auto r = static_cast<lxw_row_t>(row);
            for (; merge != merges.end() && merge->top == static_cast<int32_t>(row); ++merge) {
                Check(worksheet_merge_range(worksheet_, r, static_cast<lxw_col_t>(merge->left),
                                            static_cast<lxw_row_t>(merge->bottom), static_cast<lxw_col_t>(merge->right),
                                            "", Format(sheet_.StyleAt(merge->top, merge->left))));
                mark_written(row, static_cast<size_t>(merge->bottom));
            }
            if (row >= rows.size()) continue;
            if (!rows[row].empty()) mark_written(row, row);
            for (const Cell& cell : rows[row]) {
                lxw_format* format = Format(cell.style);
                switch (cell.kind) {
                    case CellKind::Number:
                        Check(worksheet_write_number(worksheet_, r, cell.column, cell.number, format));
                        break;
                    case CellKind::Text:
                        Check(
                            worksheet_write_string(worksheet_, r, cell.column, sheet_.Text(cell.text).c_str(), format));
                        break;
                    case CellKind::Blank: Check(worksheet_write_blank(worksheet_, r, cell.column, format)); break;
                }
            }
        }
    }

    const SheetData& sheet_;
    std::string temporaries_;
    std::vector<bool> rowsWritten_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* worksheet_ = nullptr;
    std::vector<lxw_format*> formats_;
    lxw_error firstError_ = LXW_NO_ERROR;
};

}  // namespace

void WriteXlsx(const SheetData& sheet, const std::string& path) {
    const CNumbersInThisThread c_numbers;
    XlsxWriter writer(sheet, path);
    writer.Write();
    // The library does not tell when writing a temporary file failed: what it wrote tells.
    if (const os::Status whole = CheckXlsxPackage(path, writer.RowsWritten()); !whole) throw Error(whole.reason());
}

}  // namespace excel::detail
