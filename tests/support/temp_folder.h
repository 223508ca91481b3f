#pragma once
// A folder of the test's own: made fresh and empty under the system's temporary folder, with a
// name that no other process or instance has, and removed with everything in it when the object
// goes.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempFolder {
public:
    // The label goes into the folder's name, so that a folder left by a crash tells whose it was.
    explicit TempFolder(const std::string& label = "test") {
        std::string name = (std::filesystem::temp_directory_path() / ("brivane_" + label + "_XXXXXX")).string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot make the temporary folder " + name);
        path_ = name;
    }
    ~TempFolder() {
        MakeRemovable(path_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A name inside the folder.
    std::filesystem::path Path(const std::filesystem::path& name) const { return path_ / name; }

private:
    // Tests take permissions away from folders of their own: the owner gets them back on every
    // folder inside, so all of it can go. Links are not followed out of the folder.
    static void MakeRemovable(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec))
            if (!entry->is_symlink(ec) && entry->is_directory(ec)) MakeRemovable(entry->path());
    }

    std::filesystem::path path_;
};

}  // namespace testsupport
