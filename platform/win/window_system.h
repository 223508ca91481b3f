#pragma once

namespace win {

// The window system has gone: the toolkit is ending the process because its display connection
// broke. From then on no event is processed and no box is shown, neither of which could be any
// more; what a box would have told stands on standard error already. Nothing brings it back.
void LoseWindowSystem();
bool WindowSystemLost();

}  // namespace win
