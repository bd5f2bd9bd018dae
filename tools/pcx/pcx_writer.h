// Writes PCX files the way the common encoders do: version 5, run-length encoded, each run
// inside one plane of one scan line, lines padded to an even byte count. Two kinds: one
// plane of 8-bit palette indices with a 256-colour palette at the end, and three 8-bit
// planes of red, green and blue. Indices and colours are in the file's own terms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the image's top-left corner lies (the header's xmin and ymin).
struct PcxPlacement {
    uint16_t xmin = 0;
    uint16_t ymin = 0;
};

// indices: width * height bytes, row by row; palette: 256 red, green, blue triples. Empty
// when the size is zero or does not fit the header.
std::vector<uint8_t> EncodePcx8(int width, int height, const uint8_t* indices,
                                const uint8_t* palette, PcxPlacement placement = {});
// rgb: width * height red, green, blue triples, row by row.
std::vector<uint8_t> EncodePcx24(int width, int height, const uint8_t* rgb,
                                 PcxPlacement placement = {});

// False when the file cannot be written completely.
bool WritePcxFile(const std::string& path, const std::vector<uint8_t>& bytes);
