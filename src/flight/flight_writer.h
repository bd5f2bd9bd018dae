// Writing a flight file in the form flight_format.h describes; what is written reads back
// as the same flight.
#pragma once

#include <string>

#include "flight/flight.h"

// True when a level of that name is written so that it reads back the same: not empty, at
// most 200 bytes, no control bytes and no blank at either end.
bool IsWritableFlightLevel(const std::string& name);

std::string FlightText(const Flight& flight);
// False, with the reason in *error, when the file cannot be written.
bool WriteFlightFile(const std::string& path, const Flight& flight, std::string* error);
