// Start-up to the first frame: each iteration starts this executable again as a child that
// does what the program does from main (the desktop backend, the window, start-up with the
// level, one frame tick with its presentation) and reports over a pipe as soon as that frame
// is done. The time is taken in the parent, from the spawn to the report, so it holds the
// process start and the loading of every library as well. The child also reports where its
// own time went and the arena bytes in use after start-up.
//
// Two levels: the bundled content tree, and a tree whose level defines a textured cube type
// but no layout, so that the default 32 x 32 x 32 random world is drawn. The level's wait for
// a click is answered by a click queued before start-up.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/resources/module_resources.h"
#include "app/start_up.h"
#include "app/win_main.h"
#include "memory/memory.h"
#include "pcx/pcx_writer.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildFlag = "--first-frame";
// Given as the content tree, the child reports as soon as its main is entered.
constexpr const char* kNoContent = "-";

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bytes of the managed arena not in any free range: the header, the master blocks and every
// block placed so far.
int32_t ArenaBytesInUse() {
    const ArenaHeader* arena = Arena();
    if (arena == nullptr)
        return 0;
    int64_t free = 0;
    for (const FreeRangeNode& node : arena->nodePool)
        if (node.start != nullptr)
            free += node.end - node.start;
    return static_cast<int32_t>(kManagedBytes - free);
}

// What the child reports, in milliseconds from its main: the backend started, the window
// shown, start-up done, the first frame done; then the arena bytes in use.
struct ChildReport {
    double platform = 0;
    double window = 0;
    double startUp = 0;
    double firstFrame = 0;
    int32_t arenaBytes = 0;
};

int Report(int reportFd, const ChildReport& report) {
    char line[160];
    const int length =
        std::snprintf(line, sizeof line, "%.3f %.3f %.3f %.3f %d\n", report.platform, report.window,
                      report.startUp, report.firstFrame, report.arenaBytes);
    if (write(reportFd, line, static_cast<size_t>(length)) != length)
        return 1;
    close(reportFd);
    // The program leaves everything to the system at exit; so does its stand-in here.
    _exit(0);
}

int RunChild(int argc, char** argv, Clock::time_point mainEntered) {
    if (argc < 4)
        return 2;
    const std::string content = argv[2];
    const int reportFd = std::atoi(argv[3]);
    ChildReport report;
    if (content == kNoContent)
        return Report(reportFd, report); // the process start and library loading alone
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    HINSTANCE instance = StartPlatform(qtArgc, argv);
    SetFramePacing(false);
    RegisterModuleResources(instance, QuarvelinModuleResources());
    SetContentDirectory(content);
    report.platform = MillisecondsSince(mainEntered);

    // WinMain's steps up to its message loop, with a click queued for the level's wait.
    if (RegisterMainClass(instance) == 0 || !CreateMainWindow(instance, SW_SHOWNORMAL))
        return 1;
    LoadMainAccelerators(instance);
    PostMessageA(Application.mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(Application.mainWindow, WM_LBUTTONUP, 0, 0);
    report.window = MillisecondsSince(mainEntered);
    StartUp();
    report.startUp = MillisecondsSince(mainEntered);
    report.arenaBytes = ArenaBytesInUse();
    FrameTick();
    report.firstFrame = MillisecondsSince(mainEntered);
    return Report(reportFd, report);
}

// A 64 x 64 brick pattern in palette values 16 to 47, mortar in 8.
std::vector<uint8_t> BrickTexels() {
    std::vector<uint8_t> texels(64 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int row = y / 8;
            const int brickX = (x + (row % 2) * 8) % 16;
            const bool mortar = y % 8 == 7 || brickX == 15;
            texels[y * 64 + x] = mortar ? 8 : static_cast<uint8_t>(16 + (x * 7 + y * 3) % 32);
        }
    return texels;
}

// A copy of the bundled tree's system files, a brick texture and a level that makes cube
// type 1 from it with a texture on every side, and no layout.
std::string MakeDefaultWorldContent(const fs::path& bundled) {
    const fs::path directory =
        fs::temp_directory_path() / ("quarvelin-startup-" + std::to_string(getpid()));
    const fs::path root = directory / "QUARVLIN" / "RSRC";
    fs::create_directories(root / "PCX" / "Walls");
    fs::create_directories(root / "DEF");
    fs::copy(bundled / "QUARVLIN" / "RSRC" / "PCX" / "System", root / "PCX" / "System",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<uint8_t> palette(768);
    for (int i = 0; i < 256; ++i)
        palette[i * 3] = palette[i * 3 + 1] = palette[i * 3 + 2] = static_cast<uint8_t>(i);
    const std::vector<uint8_t> texels = BrickTexels();
    WritePcxFile((root / "PCX" / "Walls" / "Brick.PCX").string(),
                 EncodePcx8(64, 64, texels.data(), palette.data()));
    std::ofstream level(root / "DEF" / "Level01.DEF", std::ios::binary | std::ios::trunc);
    level << "// One textured cube type for the default random world.\r\n"
             "NEWTEXTURE Brick {\r\n"
             "    FILENAME \"Walls:Brick\"\r\n"
             "}\r\n"
             "NEWCUBETYPE Block {\r\n";
    for (const char* side : {"TOP", "RIGHT", "BOTTOM", "LEFT", "FRONT", "BACK"})
        level << "    CUBESIDE Brick, " << side << "\r\n";
    level << "}\r\n";
    return directory.string();
}

std::string SelfPath() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).string();
}

// Starts the child on the content tree and waits for its report; false on any failure.
bool TimeOneStart(const std::string& content, double* seconds, ChildReport* report) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const std::string self = SelfPath();
    const std::string fd = std::to_string(pipeFds[1]);
    std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>(kChildFlag),
                               const_cast<char*>(content.c_str()), const_cast<char*>(fd.c_str()),
                               nullptr};
    // The desktop backend's notes on standard error would drown the table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    char line[160] = {};
    size_t length = 0;
    while (length + 1 < sizeof line) {
        const ssize_t got = read(pipeFds[0], line + length, sizeof line - 1 - length);
        if (got <= 0)
            break;
        length += static_cast<size_t>(got);
        if (std::memchr(line, '\n', length) != nullptr)
            break;
    }
    *seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return std::sscanf(line, "%lf %lf %lf %lf %d", &report->platform, &report->window,
                       &report->startUp, &report->firstFrame, &report->arenaBytes) == 5 &&
           WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void RunStarts(benchmark::State& state, const std::string& content) {
    ChildReport sum;
    int64_t starts = 0;
    ChildReport last;
    for (auto _ : state) {
        double seconds = 0;
        if (!TimeOneStart(content, &seconds, &last)) {
            state.SkipWithError("the first-frame child failed");
            return;
        }
        state.SetIterationTime(seconds);
        sum.platform += last.platform;
        sum.window += last.window - last.platform;
        sum.startUp += last.startUp - last.window;
        sum.firstFrame += last.firstFrame - last.startUp;
        ++starts;
    }
    // Means over the starts of where the child's own time went, and the arena use.
    const double n = starts > 0 ? static_cast<double>(starts) : 1.0;
    state.counters["backend_ms"] = sum.platform / n;
    state.counters["window_ms"] = sum.window / n;
    state.counters["startup_ms"] = sum.startUp / n;
    state.counters["tick_ms"] = sum.firstFrame / n;
    state.counters["arena_bytes"] = last.arenaBytes;
}

const fs::path kBundledContent = QUARVELIN_CONTENT_DIRECTORY;

// What every start costs before main: the process and the libraries it loads.
void BM_StartToMain(benchmark::State& state) {
    RunStarts(state, kNoContent);
}
BENCHMARK(BM_StartToMain)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrameBundledLevel(benchmark::State& state) {
    RunStarts(state, kBundledContent.string());
}
BENCHMARK(BM_StartToFirstFrameBundledLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrameDefaultWorld(benchmark::State& state) {
    const std::string content = MakeDefaultWorldContent(kBundledContent);
    RunStarts(state, content);
    std::error_code error;
    fs::remove_all(content, error);
}
BENCHMARK(BM_StartToFirstFrameDefaultWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point mainEntered = Clock::now();
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(argc, argv, mainEntered);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
