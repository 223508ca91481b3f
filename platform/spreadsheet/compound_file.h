#pragma once
#include <string>

#include "platform/spreadsheet/byte_buffer.h"

namespace excel::detail {

// Writes a compound file (the container of the older Office formats, version 3, 512-byte
// sectors) holding one stream under the given name at the path. Throws excel::Error.
void WriteCompoundFile(const std::string& path, const std::u16string& streamName, const ByteBuffer& stream);

}  // namespace excel::detail
