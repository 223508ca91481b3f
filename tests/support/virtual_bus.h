#pragma once
// A virtual CAN bus of a test's own: a fresh folder with the test's bus description and frame
// logs, made the description that the driver libraries read (through BRIVANE_CANBUS), with the
// call log switched on. The program's bindings load the libraries built in the tree.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/seams.h"

namespace testsupport {

class VirtualBus {
public:
    VirtualBus() {
        static int made = 0;
        folder_ = std::filesystem::temp_directory_path() /
                  ("brivane_bus_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~VirtualBus() {
        ::unsetenv("BRIVANE_CANBUS");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    VirtualBus(const VirtualBus&) = delete;
    VirtualBus& operator=(const VirtualBus&) = delete;

    // Writes a file into the bus folder; its path.
    std::string File(const std::string& name, const std::string& text) const {
        const auto path = folder_ / name;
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
        std::ifstream in(folder_ / "calls.log");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (function.empty() || line.starts_with(std::string(function) + " ")) lines.push_back(line);
        return lines;
    }

    std::string Folder() const { return folder_.string(); }

private:
    std::filesystem::path folder_;
    SpecialFolders drivers_{"", "", BRIVANE_BIN_DIR "/drivers"};
    int descriptions_ = 0;
};

}  // namespace testsupport
