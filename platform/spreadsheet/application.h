#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/spreadsheet/workbook.h"

namespace excel {

// The spreadsheet automation server behind "Excel.Application". It has no window: Visible,
// ScreenUpdating and Interactive are kept and change nothing; DisplayAlerts decides whether
// SaveAs may replace a file. After Quit (or once the last reference is released) every call on
// it, its workbooks and sheets throws excel::Error.
class Application {
public:
    Application();  // made by CreateObject
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    std::string Version() const;  // "16.0", or the text SetVersionForTest gives
    bool Visible = false;
    bool ScreenUpdating = true;
    bool Interactive = true;
    bool DisplayAlerts = true;

    excel::Workbooks& Workbooks();
    std::shared_ptr<Workbook> ActiveWorkbook();  // throws when no workbook is open
    std::shared_ptr<Worksheet> ActiveSheet();    // the active workbook's sheet
    void Quit();                                 // closes every workbook without saving

private:
    friend class excel::Workbooks;
    friend class Workbook;
    void CheckRunning() const;

    bool running_ = true;
    excel::Workbooks workbooks_;
};

// Creates an instance of the server named by progId ("Excel.Application", in any letter case).
// Answers nullptr when no such server is installed.
std::shared_ptr<Application> CreateObject(std::string_view progId);

// Test seam: makes the server absent (true) or installed again (false, the default).
void SetServerAbsentForTest(bool absent);

// Test seam: the version text every instance answers; nullopt restores "16.0".
void SetVersionForTest(std::optional<std::string> text);

// Test seam: the observer sees every instance CreateObject makes, so a test can check what a
// caller left of it (a workbook still open, an instance never quit). Empty: nobody observes.
void SetCreateObjectObserverForTest(std::function<void(const std::shared_ptr<Application>&)> observer);

}  // namespace excel
