// The bundled level's flight: a tour of its sights from the start cell, written as the
// program records a flight (flights/Level01-sights.flight beside QUARVLIN in the content
// tree), so that `quarvelin --replay` and `quarvelin-level render --flight` can show it.
#pragma once

#include "flight/flight.h"

// The folder and file name below the content directory.
constexpr const char* kSightsFlightPath = "flights/Level01-sights.flight";

Flight SightsFlight();
