/*
 * Implements the windowless spreadsheet server object. CreateObject makes an Application unless a
 * test has marked the server absent, and each Application owns its Workbooks collection, which it
 * points back at itself on construction. Public calls first pass CheckRunning, so once Quit has
 * closed the workbooks and cleared running_, later calls throw excel::Error.
 */
#include "platform/spreadsheet/application.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/spreadsheet/error.h"

namespace excel {
namespace {

// Read and written atomically, so setting it from one thread while another calls CreateObject is
// no data race.
std::atomic<bool> serverAbsent{false};

const std::string kVersion = "16.0";

std::optional<std::string>& VersionForTest() {
    static std::optional<std::string> text;
    return text;
}

std::function<void(const std::shared_ptr<Application>&)>& CreateObjectObserver() {
    static std::function<void(const std::shared_ptr<Application>&)> observer;
    return observer;
}

// Compares byte by byte, ignoring case, and strings of different lengths never match:
// "excel.APPLICATION" matches, "Excel.Application2" does not.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

Application::Application() { workbooks_.application_ = this; }

// Closes any workbook still open when the last reference goes, as Quit does, but without clearing
// running_.
Application::~Application() { workbooks_.CloseAll(); }

void Application::CheckRunning() const {
    if (!running_) throw Error("the spreadsheet application has quit");
}

std::string Application::Version() const {
    CheckRunning();
    return VersionForTest().value_or(kVersion);
}

Workbooks& Application::Workbooks() {
    CheckRunning();
    return workbooks_;
}

std::shared_ptr<Workbook> Application::ActiveWorkbook() {
    CheckRunning();
    if (workbooks_.open_.empty()) throw Error("no workbook is open");
    // The most recently added workbook, at the back of open_, counts as the active one.
    return workbooks_.open_.back();
}

std::shared_ptr<Worksheet> Application::ActiveSheet() { return ActiveWorkbook()->ActiveSheet(); }

void Application::Quit() {
    CheckRunning();
    workbooks_.CloseAll();
    running_ = false;
}

std::shared_ptr<Application> CreateObject(std::string_view progId) {
    if (serverAbsent || !SameLetters(progId, "Excel.Application")) return nullptr;
    auto application = std::make_shared<Application>();
    // The observer runs before the caller gets the instance, so it holds a shared reference it may
    // keep.
    if (CreateObjectObserver()) CreateObjectObserver()(application);
    return application;
}

void SetServerAbsentForTest(bool absent) { serverAbsent = absent; }

void SetVersionForTest(std::optional<std::string> text) { VersionForTest() = std::move(text); }

void SetCreateObjectObserverForTest(std::function<void(const std::shared_ptr<Application>&)> observer) {
    CreateObjectObserver() = std::move(observer);
}

}  // namespace excel
