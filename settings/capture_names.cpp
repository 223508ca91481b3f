/*
 * Names capture files as prefix, date, "-", number and extension. The file goes in the capture
 * folder, or in the comment subfolder from Make_SubFolder when that subfolder exists. Each family
 * (video, panorama, and the shared snapshot family) keeps its date, last number and path in the
 * Oscilloscope. A new date restarts the number at 1, the same date resumes from the stored number,
 * and each name already taken steps the number on.
 */
#include "common/file_names.h"
#include "common/text.h"
#include "platform/os/diagnostics.h"
#include "platform/os/special_folders.h"
#include "platform/win/events.h"
#include "platform/win/file_system.h"
#include "platform/win/local_time.h"
#include "settings/oscilloscope.h"

namespace scope {
namespace {

// The name search stops at 10000 even if that name is taken too.
constexpr int32_t kLastFileNumber = 10000;
constexpr int kLastFolderNumber = 1000;

// These are references into one family's Oscilloscope fields, so Make_FileName writes its result
// straight into them.
struct Family {
    std::string& date;
    std::string& number_text;
    int32_t& number;
    std::string& path;
};

struct KindNaming {
    const char* prefix;
    const char* extension;
};

KindNaming NamingOf(CaptureKind kind) {
    switch (kind) {
        case CaptureKind::kSnapshot: return {"Os", ".bmp"};
        case CaptureKind::kTriggerSnapshot: return {"Ot", ".bmp"};
        case CaptureKind::kVideo: return {"Oa", ".avi"};
        case CaptureKind::kPanorama: return {"Op", ".bmp"};
    }
    return {"Os", ".bmp"};
}

}  // namespace

std::string Oscilloscope::CaptureFolder() {
    switch (t_LogSaveFilePath_mode) {
        case 1: return os::DesktopFolderForFiles();
        case 2:
            // A missing user folder is replaced by the desktop in the setting itself, not only for
            // this call.
            if (!win::FolderExists(t_LogSaveFilePath)) t_LogSaveFilePath = os::DesktopFolderForFiles();
            return t_LogSaveFilePath;
        default: return os::ProgramFolder();
    }
}

std::string Oscilloscope::Date_String(const common::LocalTime& time) { return common::FileDateText(time); }

void Oscilloscope::Make_FileName(CaptureKind kind, const common::LocalTime& time, NameSearch search) {
    const Family family = [&]() -> Family {
        switch (kind) {
            case CaptureKind::kVideo: return {fa_FileName_Date, fa_FileName_No_S, fa_FileName_No_L, fa_FilePass};
            case CaptureKind::kPanorama: return {fp_FileName_Date, fp_FileName_No_S, fp_FileName_No_L, fp_FilePass};
            default: return {f_FileName_Date, f_FileName_No_S, f_FileName_No_L, f_FilePass};  // Os and Ot share it
        }
    }();
    const KindNaming naming = NamingOf(kind);
    // Plain snapshots are dated by the clock now; other kinds use the time passed in.
    const std::string date = Date_String(kind == CaptureKind::kSnapshot ? win::GetLocalTime() : time);

    int32_t number = 1;
    std::string number_text = common::FileNumberText(number);
    if (family.date != date) {
        family.date = date;
    } else {
        // Resuming from the stored number tries that number first: stored number 3 with its file
        // existing gives number 4.
        number = family.number;
        number_text = family.number_text;
    }

    std::string folder = CaptureFolder();
    if (t_LogSave_subFolder == 1 && !f_FolderName.empty() && win::FolderExists(win::BuildPath(folder, f_FolderName)))
        folder = win::BuildPath(folder, f_FolderName);
    const auto candidate = [&] {
        return win::BuildPath(folder, naming.prefix + date + "-" + number_text + naming.extension);
    };

    std::string path = candidate();
    while (win::NameTaken(path) && number < kLastFileNumber) {
        ++number;
        number_text = common::FileNumberText(number);
        path = candidate();
        if (search == NameSearch::kLetEventsRun) win::DoEvents();
    }
    family.number = number;
    family.number_text = number_text;
    family.path = path;
}

void Oscilloscope::Make_SubFolder(const std::string& comment) {
    if (t_LogSave_subFolder != 1) return;
    const std::string base = CaptureFolder();
    if (!win::FolderExists(base)) return;
    const std::string name = common::CommentFolderName(common::TrimBlanks(comment) + "_bmp");

    std::string chosen = name;
    for (int n = 2; win::NameTaken(win::BuildPath(base, chosen)) && n <= kLastFolderNumber; ++n)
        chosen = name + "-" + common::FileNumberText(n);
    const std::string path = win::BuildPath(base, chosen);
    // A folder that cannot be created is still recorded in f_FolderName. Make_FileName then skips
    // it, because it uses the subfolder only when the folder exists.
    if (!win::FolderExists(path) && !win::CreateFolder(path)) os::Diagnose("cannot create the capture folder " + path);
    f_FolderName = chosen;
}

}  // namespace scope
