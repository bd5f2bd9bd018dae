// Runs a fuzz target's entry point once on every file of the folders given, so the ordinary
// build (and its sanitizer pass) keeps each harness working on its seeds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    int replayed = 0;
    for (int a = 1; a < argc; ++a) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(argv[a], error)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++replayed;
        }
        if (error) {
            std::fprintf(stderr, "replay_seeds: cannot list %s: %s\n", argv[a],
                         error.message().c_str());
            return 1;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "replay_seeds: no seeds found\n");
        return 1;
    }
    std::printf("%d seeds replayed\n", replayed);
    return 0;
}
