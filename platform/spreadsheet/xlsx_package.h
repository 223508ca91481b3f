#pragma once
#include <string>

#include "platform/os/status.h"

namespace excel::detail {

// Whether the .xlsx package at path came out whole: its zip directory reads, the parts that every
// workbook has are there, no part is empty, each part reads back to its last closing tag with the
// checksum the directory gives, and the sheet holds sheet_rows rows. The library that writes the
// package keeps each part in a temporary file until it goes into the zip, and does not tell when
// writing one failed (a full disk): the package then holds parts cut short or empty.
os::Status CheckXlsxPackage(const std::string& path, int sheet_rows);

}  // namespace excel::detail
