// What the PCX file tests share: a scratch content tree that the reader opens by program
// path, binary PPM files to hand to and take from netpbm and ImageMagick, and the program's
// 15-bit form of a 24-bit colour.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // width * height triples, row by row
};

// A content directory of its own for the running test, with the folder "PCX/Test".
class ScratchContent {
  public:
    ScratchContent();
    ~ScratchContent();
    // Host path and program path of a file in "PCX/Test".
    std::string HostPath(const std::string& name) const;
    static std::string ProgramPath(const std::string& name);
    std::filesystem::path root;
};

bool ToolAvailable(const char* tool);
// Runs a shell command line; true when it exits with 0.
bool RunCommand(const std::string& command);

bool WritePpm(const std::string& path, const RgbImage& image);
// False unless the file is a binary PPM with 255 as its largest value.
bool ReadPpm(const std::string& path, RgbImage* image);

inline uint16_t Pixel15(const uint8_t* rgb) {
    return static_cast<uint16_t>(((rgb[0] >> 3) << 10) | ((rgb[1] >> 3) << 5) | (rgb[2] >> 3));
}
