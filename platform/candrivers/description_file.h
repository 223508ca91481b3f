#pragma once
// The bus description's syntax: "[section]" lines, "key = value" lines, blank lines and
// "#" comments. Each driver library reads the keys of its own sections.
#include <string>
#include <vector>

#include "platform/os/status.h"

namespace canbus {

struct Entry {
    std::string key;
    std::string value;
    int line = 0;
};

struct Problem {
    int line = 0;
    std::string reason;
};

struct Section {
    std::string name;
    int line = 0;
    std::vector<Entry> entries;
    std::vector<Problem> problems;  // lines of the section that could not be read
};

struct DescriptionFile {
    std::string path;
    std::string folder;
    std::vector<Entry> globals;     // the keys before the first section
    std::vector<Problem> problems;  // lines before the first section that could not be read
    std::vector<Section> sections;

    // A file name of the description, relative to its folder unless absolute.
    std::string Resolve(const std::string& name) const;
};

// Reads the description at path into file; fails when the file cannot be read.
os::Status ReadDescriptionFile(const std::string& path, DescriptionFile& file);

}  // namespace canbus
