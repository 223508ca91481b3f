// A library with the companion library's file name and version that lacks its other four functions.
#include <cstring>

#include "valuelib/mervic.h"

extern "C" double qv_Version(char* buffer) {
    std::memcpy(buffer, "Ver1.21", 8);
    return 0.0;
}
