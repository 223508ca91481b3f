/*
 * Exports a millisecond clock read as a double and a version-string query.
 */
#include <cstdint>
#include <cstring>

#include "platform/win/clock.h"
#include "valuelib/mervic.h"

extern "C" double qx_timeGetTime(void) {
    win::timeBeginPeriod(1);
    return static_cast<double>(win::timeGetTime());
}

extern "C" double qv_Version(char* buffer) {
    static constexpr char version[8] = "Ver1.21";
    // Copies all 8 bytes, terminator included; a null buffer is skipped.
    if (buffer != nullptr) std::memcpy(buffer, version, sizeof version);
    return 0.0;
}
