#pragma once

namespace win {

// Closes what holds the program in a nested event loop waiting for the user: a popup menu, and
// a modal dialog or message box, which is rejected as by its Escape key or close box (a
// question answers its negative button). True while such a loop is still running; it returns
// once its caller's event handling goes on.
bool EndModalWaits();

}  // namespace win
