#pragma once
#include <string>
#include <vector>

#include "platform/spreadsheet/byte_buffer.h"

namespace excel::detail {

// Writes a compound file (the container of the older Office formats, version 3, 512-byte
// sectors) holding one stream, given as consecutive parts, under the name at the path.
// Throws excel::Error.
void WriteCompoundFile(const std::string& path, const std::u16string& streamName,
                       const std::vector<ByteBuffer>& stream);

}  // namespace excel::detail
