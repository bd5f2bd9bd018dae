// Finding files whose names differ in letter case from the request, as a level's numbered
// frames often do: the cost per lookup as the directory doubles, while a level is being read
// (listings held, each directory indexed once) and outside one (the directory read afresh).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/content_files.h"
#include "resource_files/resource_path.h"

namespace {

namespace fs = std::filesystem;

std::string FrameName(const char* stem, int i) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d", stem, i);
    return name;
}

// A content tree whose folder PCX/Frames holds the given number of files Frame0000.PCX ...
fs::path MakeTree(int files) {
    fs::path root =
        fs::temp_directory_path() /
        ("quarvelin_bench_lookup_" + std::to_string(getpid()) + "_" + std::to_string(files));
    fs::path folder = root / "QUARVLIN" / "RSRC" / "PCX" / "Frames";
    fs::create_directories(folder);
    for (int i = 0; i < files; ++i) {
        std::ofstream(folder / (FrameName("Frame", i) + ".PCX")) << "x";
    }
    SetContentDirectory(root.string());
    return root;
}

void LookUpFrames(benchmark::State& state) {
    const int files = static_cast<int>(state.range(0));
    const fs::path root = MakeTree(files);
    int i = 0;
    for (auto _ : state) {
        // The request spells the folder and the file in capitals.
        const std::string name = "FRAMES:" + FrameName("FRAME", i);
        benchmark::DoNotOptimize(ResourceExists("PCX", name.c_str()));
        i = (i + 1) % files;
    }
    state.counters["files"] = files;
    SetContentDirectory("");
    fs::remove_all(root);
}

void BM_LookupWhileReadingALevel(benchmark::State& state) {
    ContentListingHold hold;
    LookUpFrames(state);
}
BENCHMARK(BM_LookupWhileReadingALevel)->Arg(375)->Arg(750)->Arg(1500)->Arg(3000);

void BM_LookupOutsideALevel(benchmark::State& state) {
    LookUpFrames(state);
}
BENCHMARK(BM_LookupOutsideALevel)->Arg(375)->Arg(750)->Arg(1500)->Arg(3000);

} // namespace
