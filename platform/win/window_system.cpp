#include "platform/win/window_system.h"

#include <atomic>

namespace win {
namespace {
// Set by the thread that ends the program's data while the toolkit's exit() waits for it.
std::atomic<bool> g_lost{false};
}  // namespace

void LoseWindowSystem() { g_lost = true; }
bool WindowSystemLost() { return g_lost; }

}  // namespace win
