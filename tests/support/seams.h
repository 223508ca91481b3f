#pragma once
// Scoped guards for the program's test seams: each sets a seam for as long as it lives and gives
// the program its own behaviour back when it ends, however the test ends, so that a failed
// assertion cannot leave a seam set for the next test. Guards of one seam do not nest: the end
// of either restores the program's own behaviour.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/diagnostics.h"
#include "platform/os/file_write.h"
#include "platform/os/session_end.h"
#include "platform/os/special_folders.h"
#include "platform/os/temporary_files.h"
#include "platform/spreadsheet/application.h"
#include "platform/ui/color_picker.h"
#include "platform/win/common_dialog.h"
#include "platform/win/local_time.h"
#include "platform/win/message_box.h"
#include "platform/win/web_address.h"
#include "valuelib/binding/mervic_binding.h"

namespace testsupport {

namespace detail {
template <typename Setter>
struct SeamValue;
template <typename Value>
struct SeamValue<void (*)(Value)> {
    using type = Value;
};
}  // namespace detail

// A seam that takes a value (a function, a text) in place of the program's own; an empty one
// restores it.
template <auto Set>
class Seam {
public:
    using Value = typename detail::SeamValue<decltype(Set)>::type;

    Seam() = default;  // the program's own until Change
    explicit Seam(Value value) { Set(std::move(value)); }
    ~Seam() { Set(Value{}); }
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    // For a test that changes the seam part-way.
    void Change(Value value) { Set(std::move(value)); }
};

using MessageBoxHandler = Seam<&win::SetMessageBoxHandlerForTest>;
using SaveDialogHandler = Seam<&win::SetSaveDialogHandlerForTest>;
using WebAddressHandler = Seam<&win::SetOpenWebAddressHandlerForTest>;
using ColorPickerHandler = Seam<&ui::SetColorPickerHandlerForTest>;
using LocalTimeSource = Seam<&win::SetLocalTimeSourceForTest>;
using CreateObjectObserver = Seam<&excel::SetCreateObjectObserverForTest>;
using SpreadsheetVersion = Seam<&excel::SetVersionForTest>;  // the version text every instance answers
using FolderSync = Seam<&os::SetFolderSyncForTest>;  // syncs a folder in place of fsync; answers an error number or 0
using TemporaryLockFailure = Seam<&os::SetTemporaryLockFailureForTest>;  // every lock of a temporary file fails with it
using FileClockOffset = Seam<&os::SetFileClockOffsetForTest>;  // seconds that new temporary files are stamped off
using CtrlCPressed = Seam<&os::SetCtrlCPressedForTest>;        // false: no Ctrl+C of an earlier test counts
using CompanionClock = Seam<&mervic::SetClockForTest>;         // the time that qx_timeGetTime answers

// The local time stands still at the given moment.
inline LocalTimeSource FixedLocalTime(common::LocalTime now) {
    return LocalTimeSource([now] { return now; });
}

// The program, desktop and system folders pointed at a test's own (an empty text: the real one);
// the real ones afterwards.
class SpecialFolders : public Seam<&os::SetSpecialFoldersForTest> {
public:
    SpecialFolders() = default;  // the real folders until PointAt
    SpecialFolders(std::string program, std::string desktop, std::string system)
        : Seam(os::SpecialFolderPaths{std::move(program), std::move(desktop), std::move(system)}) {}

    // For a test that moves the folders part-way.
    void PointAt(std::string program, std::string desktop, std::string system) {
        Change(os::SpecialFolderPaths{std::move(program), std::move(desktop), std::move(system)});
    }
};

// Whether the spreadsheet server is installed; installed again afterwards.
class SpreadsheetServer : public Seam<&excel::SetServerAbsentForTest> {
public:
    explicit SpreadsheetServer(bool installed = true) : Seam(!installed) {}

    void SetInstalled(bool installed) { Change(!installed); }
};

// Answers message boxes from a script (vbOK when it runs out) and records every box shown;
// `on_box` runs after a box is recorded.
class MessageBoxes {
public:
    std::deque<int> answers;
    std::vector<win::MessageBoxCall> calls;
    std::function<void()> on_box;

private:
    MessageBoxHandler handler_{[this](const win::MessageBoxCall& call) {
        calls.push_back(call);
        if (on_box) on_box();
        if (answers.empty()) return static_cast<int>(win::vbOK);
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }};
};

// Answers the colour picker: the next colour, or a cancel for an empty answer.
class ColorPicks {
public:
    std::optional<std::uint32_t> next;
    int shown = 0;

private:
    ColorPickerHandler handler_{[this]() -> std::optional<std::uint32_t> {
        ++shown;
        return next;
    }};
};

// Writes fail with error once bytes_before more bytes have been written, as on a disk that fills
// up part way.
class FailingWrites : Seam<&os::SetWriteFailureForTest> {
public:
    explicit FailingWrites(int error, size_t bytes_before = 0) : Seam(os::WriteFailure{error, bytes_before}) {}
};

// New files claim their names as on a file system that lacks the first `lacking` ways to do so.
class NameClaimFallback : Seam<&os::SetNameClaimFileSystemForTest> {
public:
    explicit NameClaimFallback(int lacking, bool link_reply_lost = false)
        : Seam(os::NameClaimFileSystem{lacking, link_reply_lost}) {}
};

// Collects the diagnostic lines (prefix included, line end left out) instead of writing them.
class Diagnostics {
public:
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
    Seam<&os::SetDiagnosticsCollectorForTest> collector_{[this](const std::string& line) { lines_.push_back(line); }};
};

}  // namespace testsupport
