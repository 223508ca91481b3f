#pragma once
#include <string>

namespace os {

// The folder of the running program.
std::string ProgramFolder();
// The user's desktop folder as the desktop settings name it (it may not exist).
std::string DesktopFolder();
// The desktop folder for files the program writes there: created when it is missing, and the
// program folder when it cannot be created. Either event is told in one line on standard error.
std::string DesktopFolderForFiles();
// Where the vendor driver libraries are looked for: "drivers" beside the program.
std::string SystemFolder();

// Tests point the three folders at folders of their own; an empty text is the real folder.
struct SpecialFolderPaths {
    std::string program, desktop, system;
};
void SetSpecialFoldersForTest(SpecialFolderPaths folders);

}  // namespace os
