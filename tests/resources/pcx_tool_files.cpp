// Scratch content trees, tool runs and PPM files for the PCX file tests.
#include "pcx_tool_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/content_files.h"

namespace fs = std::filesystem;

// Builds a temporary content tree for the running test, runs shell commands for it, and writes and
// parses binary PPM images. The constructor names the tree after the process and the test, so that
// runs side by side do not share one, clears what is left under that name and only then makes it
// the content directory. It needs a running test, since it asks for the current test's name. The
// destructor undoes both steps, and ReadPpm relies on ReadNumber to move through the header.
ScratchContent::ScratchContent() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold '/', which must not become directory levels.
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    root = fs::temp_directory_path() / ("quarvelin_pcx_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(root);
    fs::create_directories(root / "QUARVLIN" / "RSRC" / "PCX" / "Test");
    SetContentDirectory(root.string());
}

ScratchContent::~ScratchContent() {
    SetContentDirectory("");
    // The overload with an error code does not throw when the deletion fails; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string ScratchContent::HostPath(const std::string& name) const {
    return (root / "QUARVLIN" / "RSRC" / "PCX" / "Test" / name).string();
}

// Names the same file as HostPath, in the form the program uses: the content directory stands for
// C:/.
std::string ScratchContent::ProgramPath(const std::string& name) {
    return "C:/QUARVLIN/RSRC/PCX/Test/" + name;
}

bool ToolAvailable(const char* tool) {
    // The shell's own lookup exits with 0 when it finds the command; its output is thrown away.
    return RunCommand(std::string("command -v ") + tool + " >/dev/null 2>&1");
}

bool RunCommand(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

// The caller must supply width * height * 3 bytes, as the length written comes from the vector and
// not from the size in the header.
bool WritePpm(const std::string& path, const RgbImage& image) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(image.rgb.data()),
              static_cast<std::streamsize>(image.rgb.size()));
    // Also false when the file could not be opened, because the writes then leave the stream
    // failed.
    return static_cast<bool>(out);
}

namespace {

// The next number of a PPM header, skipping blanks and comments.
bool ReadNumber(const std::vector<uint8_t>& bytes, size_t* at, int* value) {
    while (*at < bytes.size()) {
        if (bytes[*at] == '#') {
            while (*at < bytes.size() && bytes[*at] != '\n')
                ++*at;
        } else if (isspace(bytes[*at])) {
            ++*at;
        } else {
            break;
        }
    }
    if (*at >= bytes.size() || !isdigit(bytes[*at]))
        return false;
    *value = 0;
    // The limit stops the value at 9,999,999 at most, so it cannot overflow an int.
    while (*at < bytes.size() && isdigit(bytes[*at]) && *value < 1000000)
        *value = *value * 10 + (bytes[(*at)++] - '0');
    return true;
}

} // namespace

// On failure the image's width and height may already have been overwritten.
bool ReadPpm(const std::string& path, RgbImage* image) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < 2 || bytes[0] != 'P' || bytes[1] != '6')
        return false;
    size_t at = 2;
    int maxValue = 0;
    if (!ReadNumber(bytes, &at, &image->width) || !ReadNumber(bytes, &at, &image->height) ||
        !ReadNumber(bytes, &at, &maxValue) || maxValue != 255)
        return false;
    // Exactly one is skipped, since a first pixel byte such as 0x20 would itself look like a
    // blank.
    ++at; // the single blank after the largest value
    // The cast comes first so that the whole product is computed as size_t.
    const size_t size = static_cast<size_t>(image->width) * image->height * 3;
    if (bytes.size() < at + size)
        return false;
    image->rgb.assign(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(at + size));
    return true;
}
