// Reading a flight file: the whole text is checked before anything of it is used, so a
// malformed or truncated file is refused with the line where it goes wrong, never played in
// part.
#pragma once

#include <string>
#include <string_view>

#include "flight/flight.h"

struct FlightProblem {
    int line = 0; // 1 for the first line; the line after the last for a file cut short
    std::string message;
};

// True with *flight filled; false with *problem saying where and why.
bool ReadFlightText(std::string_view text, Flight* flight, FlightProblem* problem);
// The file at path; on failure *error is "PATH:LINE: message", or "PATH: message" when the
// file cannot be read at all.
bool ReadFlightFile(const std::string& path, Flight* flight, std::string* error);
