#pragma once
#include <fstream>
#include <string>

namespace canbus {

// Opens a file for reading line by line; false with the reason when it cannot be read.
bool OpenTextFile(const std::string& path, std::ifstream& in, std::string& error);

}  // namespace canbus
