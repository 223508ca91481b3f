/*
 * Checks the start-up environment. The companion library must exist, load and report the expected
 * version; then the system folder is searched for three driver libraries, whose bits are summed
 * into a mask. Every failure shows a fatal message and answers -1. The spreadsheet application is
 * probed for its version, and view codes map to monitor windows through a fixed table, with code 8
 * as the fall-back.
 */
#include "app/environment_checks.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "app/fatal_message.h"
#include "can/driver_files.h"
#include "common/cp932.h"
#include "common/number_field.h"
#include "common/text.h"
#include "platform/os/special_folders.h"
#include "platform/spreadsheet/application.h"
#include "platform/spreadsheet/error.h"
#include "platform/win/file_system.h"
#include "settings/elm327_info.h"
#include "settings/log_format.h"
#include "valuelib/binding/mervic_binding.h"

namespace Common_Function {
namespace {

using app::WindowName;

// The reasons of the fatal messages; the messages name the original library files as they stand.
const QString kUseShipped = QStringLiteral("mervic.dll は同梱のものを使用してください。");
const QString kLibraryMissing = QStringLiteral("mervic.dll が見つかりません。") + "\r\n" + kUseShipped;
const QString kWrongVersion = QStringLiteral("mervic.dll のバージョンが異なります。") + "\r\n" + kUseShipped;
const QString kCheckFailed = QStringLiteral("mervic.dll の重大なエラー") + "\r\n" +
                             QStringLiteral("もしくはデバイスDLLが存在しません。") + "\r\n" + kUseShipped;

QString NoDriverReason(const std::string& system_folder) {
    return QStringLiteral("canusbdrv.dll もしくは  が見つかりません。") + "\r\n" +
           QString::fromStdString(win::BuildPath(system_folder, "canusbdrv.dll")) + "\r\n" +
           QStringLiteral("ドライバがインストールされていません。");
}

// Shows the message and answers -1, so each failed check in Check_Driver_Install ends in a single
// return.
int32_t Fatal(const QString& reason, const ELM327_Info& device) {
    app::ShowFatal(reason, device);
    return -1;
}

struct DriverLibrary {
    int32_t bit;
    const char* file_name;
};
// Each file found adds its own bit: with only the first and third libraries present, the mask is 1
// + 4 = 5.
constexpr std::array<DriverLibrary, 3> kDriverLibraries = {{
    {kCanusbDriver, can::kCanusbLibraryFile},
    {kInterfaceDriver, can::kInterfaceLibraryFile},
    {kKvaserDriver, can::kKvaserLibraryFile},
}};

struct View {
    int32_t code;
    WindowName window;
};
constexpr std::array<View, 7> kViews = {{
    {4, WindowName::FormView_4ch},
    {6, WindowName::FormGraph},
    {8, WindowName::FormView_8ch},
    {15, WindowName::FormView_15ch},
    {21, WindowName::FormView_21ch},
    {30, WindowName::FormView_30ch},
    {50, WindowName::FormView_50ch},
}};
// Must be a code listed in kViews, because Show_View_Form dereferences ViewWindow's answer after
// the fall-back.
constexpr int32_t kFallbackView = 8;

// The spreadsheet application's version text as a whole number, ties to even ("16.0" gives 16);
// empty when it cannot be read.
std::optional<int32_t> MajorVersion(const excel::Application& application) {
    std::string version;
    // A failed automation call becomes false here, so ExcelInstallVersion keeps its previous
    // value.
    if (!excel::Attempt([&] { version = application.Version(); })) return std::nullopt;
    return common::ParseInt32Field(version);
}

}  // namespace

bool IsExpectedLibraryVersion(std::string_view buffer) {
    std::string text = common::FromCp932(buffer);
    // Every NUL is removed, including the padding left by a version text shorter than 16 bytes.
    std::erase(text, '\0');
    return common::TrimBlanks(text) == "Ver1.21";
}

int32_t Check_Driver_Install(const ELM327_Info& device) {
    if (!win::FileExists(mervic::LibraryPath())) return Fatal(kLibraryMissing, device);
    if (mervic::Load() != mervic::LoadResult::Loaded) return Fatal(kCheckFailed, device);
    // Zero-filled so that bytes the library leaves unwritten are NULs rather than leftover memory.
    std::array<char, 16> version{};
    mervic::qv_Version(version.data());
    if (!IsExpectedLibraryVersion(std::string_view(version.data(), version.size())))
        return Fatal(kWrongVersion, device);

    const std::string system_folder = os::SystemFolder();
    // A system folder that cannot be read cannot be searched for drivers, so it counts as a failed
    // library check.
    if (system_folder.empty()) return Fatal(kCheckFailed, device);
    int32_t drivers = 0;
    for (const DriverLibrary& library : kDriverLibraries) {
        if (win::FileExists(win::BuildPath(system_folder, library.file_name))) drivers += library.bit;
    }
    // Zero means no driver library was found; the reason names the path checked for the first
    // library.
    if (drivers == 0) return Fatal(NoDriverReason(system_folder), device);
    return drivers;
}

void Check_Excel_Install(ELM327_Info& device) {
    const std::shared_ptr<excel::Application> application = excel::CreateObject("Excel.Application");
    // The found flag is stored before the version is read, so a version that cannot be read still
    // leaves the application marked as found.
    log_format::SetSpreadsheetFound(device, application != nullptr);
    if (!application) return;
    if (const std::optional<int32_t> version = MajorVersion(*application)) device.ExcelInstallVersion = *version;
}

std::optional<WindowName> ViewWindow(int32_t view) {
    // Linear search of the seven-entry table: code 6 gives FormGraph, and code 10 gives no window.
    const auto known = std::find_if(kViews.begin(), kViews.end(), [&](const View& v) { return v.code == view; });
    if (known == kViews.end()) return std::nullopt;
    return known->window;
}

void FallBackToKnownView(ELM327_Info& device) {
    if (!ViewWindow(device.t_ViewCh)) device.t_ViewCh = kFallbackView;
}

void Show_View_Form(ELM327_Info& device, app::WindowRegistry& registry) {
    FallBackToKnownView(device);
    // FallBackToKnownView has just made t_ViewCh a listed code, so ViewWindow has an answer here.
    auto* window = registry.Load<QWidget>(*ViewWindow(device.t_ViewCh));
    if (!window) return;
    window->setEnabled(true);
    window->show();
}

}  // namespace Common_Function
