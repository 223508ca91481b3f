#pragma once
// A virtual CAN bus of a test's own: a fresh folder with the test's bus description and frame
// logs, made the description that the driver libraries read (through BRIVANE_CANBUS), with the
// call log switched on. The program's bindings load the libraries built in the tree.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/seams.h"
#include "tests/support/temp_folder.h"

namespace testsupport {

class VirtualBus {
public:
    VirtualBus() = default;
    ~VirtualBus() { ::unsetenv("BRIVANE_CANBUS"); }
    VirtualBus(const VirtualBus&) = delete;
    VirtualBus& operator=(const VirtualBus&) = delete;

    // Writes a file into the bus folder; its path.
    std::string File(const std::string& name, const std::string& text) const {
        const auto path = folder_.Path(name);
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Makes `description` (with the call log calls.log put before it) the bus.
    void Describe(const std::string& description) {
        const std::string path =
            File("canbus" + std::to_string(++descriptions_) + ".conf", "calllog = calls.log\n" + description);
        ::setenv("BRIVANE_CANBUS", path.c_str(), 1);
    }

    // The call log's lines so far, all or those of one function.
    std::vector<std::string> Calls(std::string_view function = {}) const {
        std::ifstream in(folder_.Path("calls.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (function.empty() || line.starts_with(std::string(function) + " ")) lines.push_back(line);
        return lines;
    }

    std::string Folder() const { return folder_.Path().string(); }

private:
    TempFolder folder_{"bus"};
    SpecialFolders drivers_{"", "", BRIVANE_BIN_DIR "/drivers"};
    int descriptions_ = 0;
};

}  // namespace testsupport
