// The version block compiled into the program: its string tables serialised into one byte
// block that GetFileVersionInfoA copies out and VerQueryValueA searches. The block records
// its own length, so a search never leaves it, even in a truncated copy.
//
// Layout: u32 length, u32 tag "QVER", then entries: u16 path bytes, u16 value bytes (both
// counting their terminating zero), the path ("\StringFileInfo\040904E4\CompanyName"), the
// value, padding to a multiple of 4.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/resource_tables.h"

namespace platform {

// Empty when there are no strings at all.
std::vector<uint8_t> BuildVersionBlock(std::span<const VersionStringTableResource> tables);

} // namespace platform
