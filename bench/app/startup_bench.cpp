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
//
// The author's reload (F5) is timed in this process against the cold starts of the same run:
// from the key taken off the queue to the end of the first new frame, and reported as a
// ratio to the median cold start of the bundled level.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/level_findings.h"
#include "default_world_content.h"
#include "memory/memory.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/start_up.h"
#include "windowed_program.h"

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
    HINSTANCE instance = StartOffscreenPlatform(argv, content);
    report.platform = MillisecondsSince(mainEntered);
    if (!OpenMainWindow(instance))
        return 1;
    report.window = MillisecondsSince(mainEntered);
    StartUp();
    report.startUp = MillisecondsSince(mainEntered);
    report.arenaBytes = ArenaBytesInUse();
    FrameTick();
    report.firstFrame = MillisecondsSince(mainEntered);
    return Report(reportFd, report);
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
    const std::string content = MakeDefaultWorldContent(kBundledContent.string());
    if (content.empty()) {
        state.SkipWithError("the default-world content tree could not be written");
        return;
    }
    RunStarts(state, content);
    RemoveContentTree(content);
}
BENCHMARK(BM_StartToFirstFrameDefaultWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

char* gSelfArgv[2] = {nullptr, nullptr};

// Runs last: the parent becomes a program of its own for it.
void BM_ReloadToFirstFrameBundledLevel(benchmark::State& state) {
    constexpr int kColdStarts = 9;
    std::vector<double> cold;
    for (int i = 0; i < kColdStarts; ++i) {
        double seconds = 0;
        ChildReport report;
        if (!TimeOneStart(kBundledContent.string(), &seconds, &report)) {
            state.SkipWithError("the first-frame child failed");
            return;
        }
        cold.push_back(seconds);
    }
    // The window is made once: a class is registered once per process.
    static const bool opened =
        OpenMainWindow(StartOffscreenPlatform(gSelfArgv, kBundledContent.string()));
    if (!opened) {
        state.SkipWithError("no window");
        return;
    }
    ListenToLevelFindings(false);
    StartUp();
    FrameTick();
    std::vector<double> reloads;
    for (auto _ : state) {
        PostMessageA(Application.mainWindow, WM_KEYDOWN, VK_F5, 1);
        const Clock::time_point start = Clock::now();
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message != WM_KEYDOWN) {
        }
        TranslateAcceleratorA(Application.mainWindow, Application.accelerators, &message);
        FrameTick();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        reloads.push_back(seconds);
    }
    state.counters["cold_start_ms"] = Median(cold) * 1000;
    state.counters["reload_to_cold_start"] = Median(reloads) / Median(cold);
}
BENCHMARK(BM_ReloadToFirstFrameBundledLevel)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    gSelfArgv[0] = argv[0];
    const Clock::time_point mainEntered = Clock::now();
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0)
        return RunChild(argc, argv, mainEntered);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
