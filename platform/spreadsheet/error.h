#pragma once
#include <stdexcept>
#include <string>

namespace excel {

// Every failing call of the object model throws this, as an automation call raises an error:
// an absent or ended server, a closed workbook, an argument outside what the member accepts,
// a file that cannot be written.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace excel
