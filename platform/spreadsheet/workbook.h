#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/os/status.h"
#include "platform/spreadsheet/worksheet.h"

namespace excel {

inline constexpr int xlOpenXMLWorkbook = 51;  // .xlsx
inline constexpr int xlExcel8 = 56;           // .xls (the older binary workbook format)

class Application;

// A workbook of one sheet, held in memory until SaveAs writes it.
class Workbook {
public:
    explicit Workbook(Application& application);  // made by Workbooks.Add
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    std::shared_ptr<Worksheet> ActiveSheet();
    // Saves under the path; the format follows the extension: ".xlsx" the newer format, any
    // other the older one.
    void SaveAs(const std::string& FileName);
    // Saves in FileFormat xlExcel8 (56) or xlOpenXMLWorkbook (51), whatever the extension.
    // An existing file is replaced while the application's DisplayAlerts is false; with alerts
    // on nobody can confirm that, so the call fails. A file that cannot be written throws and
    // leaves whatever was at the path untouched.
    void SaveAs(const std::string& FileName, int FileFormat);
    // Not a member of the application's: writes the workbook in FileFormat straight into the file
    // at path, creating or emptying it, for a caller that makes the save whole-or-nothing itself
    // (a log that writes a temporary file of its own and gives it its name once whole). No alert
    // plays a part: the file is the caller's. Tells the reason of a failure, leaving what was
    // written; raises nothing.
    os::Status WriteInto(const std::string& path, int FileFormat);
    // Closes without saving and without asking; the workbook and its sheet are unusable after.
    void Close();

private:
    friend class Workbooks;
    Application& Owner() const;
    void Detach();

    Application* application_;  // null once closed
    std::shared_ptr<Worksheet> sheet_;
};

// Application.Workbooks: the open workbooks.
class Workbooks {
public:
    Workbooks() = default;
    Workbooks(const Workbooks&) = delete;
    Workbooks& operator=(const Workbooks&) = delete;

    // A new empty workbook, which becomes the active one.
    std::shared_ptr<Workbook> Add();
    int Count() const { return static_cast<int>(open_.size()); }

private:
    friend class Application;
    friend class Workbook;
    void CloseAll();

    Application* application_ = nullptr;
    std::vector<std::shared_ptr<Workbook>> open_;  // the last one is the active workbook
};

}  // namespace excel
