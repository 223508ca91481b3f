#pragma once

namespace can {

// The vendor driver libraries' file names in the system folder (os::SystemFolder()).
inline constexpr const char* kCanusbLibraryFile = "libcanusbdrv.so";
inline constexpr const char* kInterfaceLibraryFile = "libIFCan.so";
inline constexpr const char* kKvaserLibraryFile = "libcanlib32.so";

}  // namespace can
