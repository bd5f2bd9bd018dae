// One session for the run, as the window and its input are one: the program's state outside
// the engine. The recording is kept in memory as runs of equal ticks and written once, at
// the end, so that a reader never finds a flight still being written.
#include "app/flight_session.h"

#include <cstdio>
#include <fstream>

#include "flight/flight_reader.h"
#include "flight/flight_writer.h"
#include "shell/app_state.h"
#include "shell/flight_tick.h"
#include "shell/shell_host.h"

namespace {

struct FlightSession {
    bool replaying = false;
    bool thenLive = false;
    bool replayOver = false; // the replay's ticks ran out and the loop is ending
    Flight replay;
    FlightPlayhead playhead;

    bool recording = false;
    std::string recordFile;
    Flight recorded;
    bool resetPending = false; // a key put the camera back since the last tick
    bool recordingFull = false;
};

FlightSession gSession;

bool CanWrite(const std::string& path) {
    std::ofstream probe(path, std::ios::binary | std::ios::app);
    return probe.good();
}

// The next tick's input: the replay's, or the window's with a pending reset.
bool TakeTick(FlightTick* tick) {
    if (gSession.replaying) {
        if (NextFlightTick(gSession.replay, &gSession.playhead, tick))
            return true;
        if (!gSession.thenLive)
            return false;
        gSession.replaying = false;
    }
    tick->input = FlightInputOf(ReadTickInput());
    tick->cameraReset = gSession.resetPending;
    gSession.resetPending = false;
    return true;
}

void Record(const FlightTick& tick) {
    if (!gSession.recording || gSession.recordingFull)
        return;
    if (!AppendFlightTick(&gSession.recorded, tick)) {
        gSession.recordingFull = true;
        std::fprintf(stderr,
                     "quarvelin: the recording holds its most, %d ticks; later ticks are "
                     "not recorded\n",
                     kMaxFlightTicks);
    }
}

} // namespace

std::optional<int> PrepareFlightSession(const CommandLine& options) {
    gSession = FlightSession{};
    if (!options.replayFile.empty()) {
        std::string error;
        if (!ReadFlightFile(options.replayFile, &gSession.replay, &error)) {
            std::fprintf(stderr, "quarvelin: %s\n", error.c_str());
            return 1;
        }
        if (options.levelGiven && options.level != gSession.replay.level) {
            std::fprintf(stderr, "quarvelin: %s is a flight through the level \"%s\", not \"%s\"\n",
                         options.replayFile.c_str(), gSession.replay.level.c_str(),
                         options.level.c_str());
            return 2;
        }
        gSession.replaying = true;
        gSession.thenLive = options.replayThenLive;
    }
    if (!options.recordFile.empty()) {
        const std::string level = FlightSessionLevel(options);
        if (!IsWritableFlightLevel(level)) {
            std::fprintf(stderr, "quarvelin: a flight cannot name the level \"%s\"\n",
                         level.c_str());
            return 2;
        }
        if (!CanWrite(options.recordFile)) {
            std::fprintf(stderr, "quarvelin: cannot write the recording %s\n",
                         options.recordFile.c_str());
            return 1;
        }
        gSession.recording = true;
        gSession.recordFile = options.recordFile;
        gSession.recorded.level = level;
    }
    return std::nullopt;
}

const char* FlightSessionLevel(const CommandLine& options) {
    return gSession.replaying ? gSession.replay.level.c_str() : options.level.c_str();
}

void StartFlightSession() {
    if (!gSession.replaying)
        return;
    ShellHost host = CurrentShellHost();
    host.pumpMessages = nullptr;
    SetShellHost(host);
}

void FlightSessionTick() {
    if (gSession.replayOver)
        return;
    FlightTick tick;
    if (!TakeTick(&tick)) {
        gSession.replayOver = true;
        QuitRequested = 1;
        return;
    }
    Record(tick);
    // A live reset was made by the key itself; only a replayed one is made here.
    if (gSession.replaying)
        PlayFlightTick(tick);
    else
        FrameTickWith(TickInputOf(tick.input));
}

void ResetCameraByKey() {
    if (gSession.replaying)
        return;
    PlaceCameraAtStart();
    gSession.resetPending = true;
}

int FinishFlightSession(int status) {
    if (!gSession.recording)
        return status;
    gSession.recorded.end =
        QuitRequested != 0 && !gSession.replayOver ? FlightEnd::RightButton : FlightEnd::Quit;
    std::string error;
    if (!WriteFlightFile(gSession.recordFile, gSession.recorded, &error)) {
        std::fprintf(stderr, "quarvelin: %s\n", error.c_str());
        return 1;
    }
    return status;
}
