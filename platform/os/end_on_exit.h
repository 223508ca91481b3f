#pragma once
#include <functional>

namespace os {

// What must still be done when a library ends the process with exit(): the window toolkit does
// when its display connection breaks (the display server ended, the window was force-quit), from
// inside whatever event loop runs. While an object of this class lives, an exit() in the thread
// that made it runs `end` once, before exit() destroys any static object, on a thread of its own;
// exit() then goes on with the status it was given. An exit after the object has gone (the
// program's own, after its orderly end) runs nothing, and so does one in another thread. One
// object at a time.
class EndOnExit {
public:
    explicit EndOnExit(std::function<void()> end);
    ~EndOnExit();
    EndOnExit(const EndOnExit&) = delete;
    EndOnExit& operator=(const EndOnExit&) = delete;

private:
    std::function<void()> end_;
};

}  // namespace os
