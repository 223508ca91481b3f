/*
 * Ties a workbook and its one sheet to the owning Application. Every public Workbook call first
 * goes through Owner, which throws once the workbook is closed and checks that the application
 * still runs. Close removes the workbook from the application's open list and then detaches it.
 * Detach clears the application pointer and marks the sheet closed. Workbooks::Add appends new
 * workbooks, and CloseAll detaches each of them before emptying the list.
 */
#include "platform/spreadsheet/workbook.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/error.h"
#include "platform/spreadsheet/save_workbook.h"

namespace excel {
namespace {

bool EndsWithXlsx(const std::string& path) {
    constexpr std::string_view kExtension = ".xlsx";
    if (path.size() < kExtension.size()) return false;
    // Only the path's characters are lowercased, so "REPORT.XLSX" matches. A path shorter than
    // five characters never matches.
    return std::equal(kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

Workbook::Workbook(Application& application) : application_(&application), sheet_(std::make_shared<Worksheet>()) {}

Application& Workbook::Owner() const {
    if (!application_) throw Error("the workbook is closed");
    application_->CheckRunning();
    return *application_;
}

std::shared_ptr<Worksheet> Workbook::ActiveSheet() {
    // Owner is called only for its checks; its result is not needed.
    Owner();
    return sheet_;
}

void Workbook::SaveAs(const std::string& FileName) {
    SaveAs(FileName, EndsWithXlsx(FileName) ? xlOpenXMLWorkbook : xlExcel8);
}

void Workbook::SaveAs(const std::string& FileName, int FileFormat) {
    const Application& application = Owner();
    const detail::FileFormat format = detail::FileFormatOf(FileFormat);
    std::error_code error;
    // The error_code overload of exists does not throw; if the check fails it returns false, and
    // the save goes ahead.
    if (application.DisplayAlerts && std::filesystem::exists(FileName, error)) {
        throw Error(FileName + " exists, and with alerts on replacing it needs an answer nobody can give");
    }
    detail::SaveWorkbook(sheet_->Content(), FileName, format);
}

os::Status Workbook::WriteInto(const std::string& path, int FileFormat) {
    return Attempt([&] {
        // Owner runs inside the lambda, so a closed workbook is reported through the returned
        // status like a write failure.
        Owner();
        detail::WriteWorkbook(sheet_->Content(), path, detail::FileFormatOf(FileFormat));
    });
}

void Workbook::Close() {
    Application& application = Owner();
    auto& open = application.workbooks_.open_;
    // The match is by object identity. Callers' shared_ptrs may keep the object alive, but Detach
    // leaves it unusable.
    std::erase_if(open, [this](const std::shared_ptr<Workbook>& w) { return w.get() == this; });
    Detach();
}

void Workbook::Detach() {
    application_ = nullptr;
    // From here on, Worksheet::Data throws for this sheet.
    sheet_->open_ = false;
}

std::shared_ptr<Workbook> Workbooks::Add() {
    application_->CheckRunning();
    // The new workbook becomes the last element, which is the active workbook.
    open_.push_back(std::make_shared<Workbook>(*application_));
    return open_.back();
}

void Workbooks::CloseAll() {
    // Each workbook is detached before the list is cleared, so pointers held elsewhere see a
    // closed workbook.
    for (const auto& workbook : open_) workbook->Detach();
    open_.clear();
}

}  // namespace excel
