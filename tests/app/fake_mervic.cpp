// A library with the companion library's file name and all five functions, whose version text
// is FAKE_VERSION.
#include <cstring>

#include "valuelib/mervic.h"

extern "C" {
MERVIC_EXPORT double qv_Version(char* buffer) {
    std::memcpy(buffer, FAKE_VERSION, sizeof FAKE_VERSION);
    return 0.0;
}
MERVIC_EXPORT int32_t ColorAttenuation(int32_t, int32_t, int32_t) { return 0; }
MERVIC_EXPORT double qx_timeGetTime(void) { return 1.0; }
MERVIC_EXPORT double MakeValue(MakeValue_Param*) { return 0.0; }
MERVIC_EXPORT double qv_Average(double previous, double, int32_t, int32_t) { return previous; }
}
