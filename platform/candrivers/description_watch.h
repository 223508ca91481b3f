#pragma once
// Which bus description to read, and whether it changed since it was read: the file that the
// environment variable BRIVANE_CANBUS names, else canbus.conf beside the driver library.
#include <sys/types.h>
#include <ctime>
#include <string>

namespace canbus {

constexpr const char* kDescriptionVariable = "BRIVANE_CANBUS";

class DescriptionWatch {
public:
    // True (with the file's name) when the description to read is another file than the last
    // one, or the same file changed or appeared or vanished since.
    bool Changed(std::string& path);

private:
    struct Signature {
        std::string path;
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const Signature& other) const;
    };
    bool read_ = false;
    Signature last_;
};

}  // namespace canbus
