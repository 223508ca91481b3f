#pragma once
#include <string>
#include <utility>

namespace canbus {

// Problems go to the program's diagnostics line on standard error, one line each:
// "Brivane: <library>: <file>:<line>: <reason>".
class Diagnostics {
public:
    explicit Diagnostics(std::string library) : library_(std::move(library)) {}
    void Report(const std::string& file, int line, const std::string& reason) const;
    void Report(const std::string& file, const std::string& reason) const;

private:
    std::string library_;
};

}  // namespace canbus
