#pragma once
#include <functional>
#include <string>

namespace win {

// Opens a web address with the user's default browser. Failures are not reported: a missing
// browser or an unreachable address simply shows nothing.
void OpenWebAddress(const std::string& address);

// Tests see the addresses instead of a browser; an empty handler restores the browser.
void SetOpenWebAddressHandlerForTest(std::function<void(const std::string&)> handler);

}  // namespace win
