#pragma once
// What every harness shares: a private folder for the files it reads, and the way an oracle
// reports a broken property (libFuzzer keeps the input that did it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace fuzzing {

// A fresh folder for this process, removed at its end.
inline const std::string& ScratchFolder() {
    static const testsupport::TempFolder folder("fuzz");
    static const std::string path = folder.Path().string();
    return path;
}

// Writes the bytes to a file of the scratch folder and answers its path.
inline std::string ScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = ScratchFolder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

[[noreturn]] inline void Broken(const std::string& property) {
    std::fprintf(stderr, "broken: %s\n", property.c_str());
    std::abort();
}

inline void Require(bool holds, const std::string& property) {
    if (!holds) Broken(property);
}

}  // namespace fuzzing
