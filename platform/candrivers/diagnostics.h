#pragma once
#include <string>

namespace canbus {

// Problems go to standard error, one line each: "<library>: <file>:<line>: <reason>".
class Diagnostics {
public:
    explicit Diagnostics(std::string library) : library_(std::move(library)) {}
    void Report(const std::string& file, int line, const std::string& reason) const;
    void Report(const std::string& file, const std::string& reason) const;

private:
    std::string library_;
};

}  // namespace canbus
