// Writes the seed files for the PCX reader's fuzz target into one directory: small 8-bit and
// 24-bit images of odd and even widths, a placed image, long runs, and a cut-off file.
// Usage: make_pcx_seeds <directory>
#include <cstdio>
#include <string>
#include <vector>

#include "pcx/pcx_writer.h"

namespace {

std::vector<uint8_t> Ramp(size_t count, int step) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * step);
    return bytes;
}

bool Write(const std::string& directory, const char* name, const std::vector<uint8_t>& bytes) {
    if (WritePcxFile(directory + "/" + name, bytes))
        return true;
    std::fprintf(stderr, "make_pcx_seeds: cannot write %s/%s\n", directory.c_str(), name);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pcx_seeds <directory>\n");
        return 2;
    }
    const std::string directory = argv[1];
    const std::vector<uint8_t> palette = Ramp(768, 7);
    const std::vector<uint8_t> corner(1, 200);
    const std::vector<uint8_t> indices = Ramp(5 * 3, 37);
    std::vector<uint8_t> flat(40 * 2, 9); // runs longer than one run byte can hold
    flat[0] = 0xC3;                       // a value that must itself be written as a run
    const std::vector<uint8_t> rgb = Ramp(4 * 2 * 3, 29);
    const std::vector<uint8_t> odd = Ramp(3 * 3 * 3, 53);
    std::vector<uint8_t> cut = EncodePcx8(5, 3, indices.data(), palette.data());
    cut.resize(128 + 5);

    bool ok = Write(directory, "one_by_one.pcx", EncodePcx8(1, 1, corner.data(), palette.data()));
    ok &= Write(directory, "odd_width_8.pcx", EncodePcx8(5, 3, indices.data(), palette.data()));
    ok &= Write(directory, "long_runs_8.pcx", EncodePcx8(40, 2, flat.data(), palette.data()));
    ok &= Write(directory, "planes_24.pcx", EncodePcx24(4, 2, rgb.data()));
    ok &= Write(directory, "placed_odd_24.pcx", EncodePcx24(3, 3, odd.data(), {7, 11}));
    ok &= Write(directory, "cut_short.pcx", cut);
    return ok ? 0 : 1;
}
