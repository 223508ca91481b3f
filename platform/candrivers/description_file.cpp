/*
 * Parses a bus description into a DescriptionFile: entries before the first section go to the
 * globals, and later ones go to the section most recently opened. TextFile supplies numbered
 * lines. Each line is trimmed, skipped when blank or a "#" comment, and otherwise read as a
 * section header or a "key = value" pair. Unreadable lines are kept as problems, either on the
 * current section or, before any section, on the file. If reading fails partway through, the file
 * is left empty and the reader's status is returned.
 */
#include "platform/candrivers/description_file.h"

#include <filesystem>
#include <string_view>

#include "platform/candrivers/text_file.h"

namespace canbus {
namespace {

// Strips spaces, tabs and carriage returns from both ends; an all-blank line gives an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string DescriptionFile::Resolve(const std::string& name) const {
    if (name.starts_with('/')) return name;
    return folder + "/" + name;
}

os::Status ReadDescriptionFile(const std::string& path, DescriptionFile& file) {
    // Cleared first, so a failed open or read never leaves a previous description in place.
    file = DescriptionFile{};
    TextFile text;
    if (os::Status opened = text.Open(path); !opened) return opened;
    file.path = path;
    const auto parent = std::filesystem::path(path).parent_path();
    file.folder = parent.empty() ? "." : parent.string();

    while (const auto raw = text.NextLine()) {
        const int number = raw->number;
        // Chosen per line, because a "[" line may start a new section that later problems belong
        // to.
        auto& problems = file.sections.empty() ? file.problems : file.sections.back().problems;
        if (raw->too_long) {
            problems.push_back({number, kLineTooLong});
            continue;
        }
        const std::string_view line = Trim(raw->text);
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // An unclosed header still opens a section named from everything after "[", so its
            // keys and its problem land in that section.
            const bool closed = line.back() == ']';
            file.sections.push_back(
                {std::string(Trim(line.substr(1, line.size() - (closed ? 2 : 1)))), number, {}, {}});
            if (!closed) file.sections.back().problems.push_back({number, "a section line must end with \"]\""});
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)).empty()) {
            problems.push_back({number, "expected \"key = value\" or \"[section]\""});
            continue;
        }
        Entry entry{std::string(Trim(line.substr(0, equals))), std::string(Trim(line.substr(equals + 1))), number};
        if (file.sections.empty())
            file.globals.push_back(std::move(entry));
        else
            file.sections.back().entries.push_back(std::move(entry));
    }
    if (!text.ReadStatus()) {
        file = DescriptionFile{};
        return text.ReadStatus();
    }
    return {};
}

}  // namespace canbus
