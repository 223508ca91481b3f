#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "valuelib/mervic.h"

// The program's access to the companion library. The library is not linked: it is opened by file
// name from the program folder at the first call of any of its functions, so that a missing or
// broken library can be reported at start-up instead of stopping the program before it runs.
namespace mervic {

inline constexpr char kLibraryFileName[] = "libmervic.so";

// Where the library is looked for: the program folder joined with kLibraryFileName.
std::string LibraryPath();

enum class LoadResult {
    Loaded,       // loaded, all five functions found
    FileMissing,  // no such file in the program folder
    Unusable,     // the file cannot be loaded, or one of the five functions is missing from it
};

// Loads the library unless it is loaded already; never throws. A failed attempt is not
// remembered, so the next call tries again; once loaded, the library stays for the process's life.
LoadResult Load();

// The five exports. Each loads the library first when needed. While it cannot be loaded, each
// answers 0 and leaves what it is given untouched: MakeValue does not change the record and
// qv_Version writes nothing into the buffer.
double MakeValue(MakeValue_Param& param);
double qv_Average(double previous, double value, int32_t count, int32_t unused);
double qx_timeGetTime();
double qv_Version(char* buffer);
int32_t ColorAttenuation(int32_t color, int32_t numerator, int32_t denominator);

// Tests drive the time that qx_timeGetTime answers with a clock of their own; an empty function
// gives the library's clock back.
void SetClockForTest(std::function<double()> clock);

}  // namespace mervic
