// Runs a whole level made from the input: the bytes are cut at each "--QVFILE--" into the
// start level's definition file, a file it may insert ("Fuzz:Inner"), a layout image
// ("Fuzz:Layout"), a texture image ("Fuzz:Texture"), a palette ("Fuzz:Palette") and three
// bytes of mouse input. A missing piece is a missing file. The tree also holds the program's
// own system files, so the level goes through the real start-up, the camera's start and a
// few frame ticks with drawing, headless, as the level-author tool runs it.
#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/start_up.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCut = "--QVFILE--";
constexpr int kTicks = 6;

// Where each piece of the input goes, in the order the pieces come.
const char* const kPieces[] = {
    "DEF/Level01.DEF",      "DEF/Fuzz/Inner.DEF",   "PCX/Fuzz/Layout.PCX",
    "PCX/Fuzz/Texture.PCX", "PCX/Fuzz/Palette.PCX",
};
constexpr int kFilePieces = sizeof kPieces / sizeof kPieces[0];

fs::path gTreeRoot;
fs::path gResourceRoot;
volatile size_t gHeard = 0;

void Hear(const Diagnostic& finding, void*) {
    gHeard = gHeard + std::strlen(finding.message) + std::strlen(finding.file) +
             static_cast<size_t>(finding.line);
}

void PrepareContentTree() {
    const fs::path root =
        fs::temp_directory_path() / ("quarvelin_fuzz_level_" + std::to_string(getpid()));
    // A tree left by an earlier process of the same number is made afresh; a run that ends
    // normally takes its own away.
    fs::remove_all(root);
    gTreeRoot = root;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(gTreeRoot, ignored);
    });
    gResourceRoot = root / "QUARVLIN" / "RSRC";
    fs::create_directories(gResourceRoot / "DEF" / "Fuzz");
    fs::create_directories(gResourceRoot / "PCX" / "Fuzz");
    fs::copy(fs::path(QUARVELIN_CONTENT_DIRECTORY) / "QUARVLIN" / "RSRC" / "PCX" / "System",
             gResourceRoot / "PCX" / "System", fs::copy_options::recursive);
    SetContentDirectory(root.string());
    SetDiagnosticSink(Hear, nullptr);
}

void WritePiece(const char* place, std::string_view bytes) {
    FILE* file = std::fopen((gResourceRoot / place).c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool prepared = (PrepareContentTree(), true);
    (void)prepared;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::error_code ignored;
    InputState input;
    bool present = true; // the pieces after the last cut are missing
    for (int piece = 0; piece <= kFilePieces; ++piece) {
        const size_t cut = present ? rest.find(kCut) : std::string_view::npos;
        const std::string_view bytes = present ? rest.substr(0, cut) : std::string_view{};
        if (piece == kFilePieces) {
            const auto byte = [&](size_t i) { return i < bytes.size() ? uint8_t(bytes[i]) : 0; };
            input.mouseX = static_cast<int16_t>(byte(0) * 3);
            input.mouseY = static_cast<int16_t>(byte(1) * 2);
            input.leftButton = byte(2) & 1;
        } else if (present) {
            WritePiece(kPieces[piece], bytes);
        } else {
            fs::remove(gResourceRoot / kPieces[piece], ignored);
        }
        present = cut != std::string_view::npos;
        rest = present ? rest.substr(cut + kCut.size()) : std::string_view{};
    }

    // Every input runs in an engine of its own, so it runs the same wherever it comes in a
    // run: the random draws start again at 0 and the default world is always the same.
    MainInput = InputState{};
    StartUp();
    MainInput = input;
    for (int tick = 0; tick < kTicks; ++tick) {
        FrameTick();
    }
    if (CheckArena() != nullptr) {
        std::abort();
    }
    TearDownEngine();
    return 0;
}
