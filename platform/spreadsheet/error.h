#pragma once
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/os/status.h"

namespace excel {

// Every failing call of the object model throws this, as an automation call raises an error:
// an absent or ended server, a closed workbook, an argument outside what the member accepts,
// a file that cannot be written.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& what) : std::runtime_error(what) {}
};

// Makes calls on the object model and tells how they went: the reason of the first that failed,
// as a caller of the automation server reads the error a call raised. Nothing the calls raise
// goes further.
inline os::Status Attempt(const std::function<void()>& calls) {
    try {
        calls();
    } catch (const Error& error) {
        return os::Status::Failure(error.what());
    }
    return {};
}

}  // namespace excel
