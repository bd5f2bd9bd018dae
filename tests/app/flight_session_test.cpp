// The program's flight session, tick by tick without a message loop: a recording holds what
// each tick used (the offset as measured, the button, a key's reset) and how the run ended;
// a replay flies the camera by the flight alone, ends after its last tick or goes on live;
// a flight refused or options that contradict each other end the program before it starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/flight_session.h"
#include "app/windowed_shell.h"
#include "app_fixture.h"
#include "flight/flight_reader.h"
#include "flight/flight_writer.h"
#include "shell/app_state.h"
#include "shell/input_state.h"
#include "shell/screen_state.h"
#include "shell/shell_host.h"

namespace fs = std::filesystem;

namespace {

constexpr Fixed kStep = kFixedOne / 16; // 16 pixels of offset, one tick

class FlightSessionTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        directory = fs::temp_directory_path() /
                    ("quarvelin_session_" + std::to_string(getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
        // Headless: each presentation reads the client area as 640 x 448, centre (320, 224).
        savedHost = CurrentShellHost();
        SetShellHost(ShellHost{});
        RectSet(&Screen().WindowRect, 0, 0, 640, 448);
        camera.position = Vector3{IntToFixed(5), IntToFixed(6), IntToFixed(7)};
    }
    void TearDown() override {
        PrepareFlightSession(CommandLine{});
        SetShellHost(savedHost);
        fs::remove_all(directory);
        ShellTest::TearDown();
    }
    std::string Path(const char* name) const { return (directory / name).string(); }
    std::string WriteFlight(const char* name, const Flight& flight) const {
        std::string error;
        EXPECT_TRUE(WriteFlightFile(Path(name), flight, &error)) << error;
        return Path(name);
    }
    static Flight Runs(std::vector<FlightRun> runs) {
        Flight flight;
        flight.level = "Level01";
        flight.runs = std::move(runs);
        for (const FlightRun& run : flight.runs)
            flight.ticks += run.ticks;
        return flight;
    }
    void ExpectCameraAt(Fixed x, Fixed y, Fixed z) {
        EXPECT_EQ(camera.position.x, x);
        EXPECT_EQ(camera.position.y, y);
        EXPECT_EQ(camera.position.z, z);
    }
    fs::path directory;
    ShellHost savedHost;
};

TEST_F(FlightSessionTest, ARecordingHoldsEachTicksInputAKeysResetAndTheEnd) {
    CommandLine options;
    options.level = "Test:Room";
    options.recordFile = Path("run.flight");
    ASSERT_FALSE(PrepareFlightSession(options).has_value());
    EXPECT_STREQ(FlightSessionLevel(options), "Test:Room");

    MainInput = InputState{353, 224, 0}; // 33 right of the centre
    for (int tick = 0; tick < 3; ++tick)
        FlightSessionTick();
    ExpectCameraAt(IntToFixed(5) + 6 * kStep, IntToFixed(6), IntToFixed(7));
    ResetCameraByKey();
    ExpectCameraAt(IntToFixed(16), IntToFixed(4), IntToFixed(4)); // made at once
    MainInput = InputState{320, 200, 1};                          // 24 above, button held
    for (int tick = 0; tick < 3; ++tick)
        FlightSessionTick();
    QuitRequested = 1; // the right button
    EXPECT_EQ(FinishFlightSession(0), 0);

    Flight recorded;
    std::string error;
    ASSERT_TRUE(ReadFlightFile(options.recordFile, &recorded, &error)) << error;
    EXPECT_EQ(recorded.level, "Test:Room");
    EXPECT_EQ(recorded.ticks, 6);
    EXPECT_EQ(recorded.end, FlightEnd::RightButton);
    ASSERT_EQ(recorded.runs.size(), 2u);
    EXPECT_EQ(recorded.runs[0].ticks, 3);
    EXPECT_TRUE((recorded.runs[0].input == FlightInput{33, 0, false}));
    EXPECT_FALSE(recorded.runs[0].cameraReset);
    EXPECT_EQ(recorded.runs[1].ticks, 3); // the reset comes before the run's first tick
    EXPECT_TRUE(recorded.runs[1].cameraReset);
    EXPECT_TRUE((recorded.runs[1].input == FlightInput{0, -24, true}));
}

TEST_F(FlightSessionTest, AReplayFliesByTheFlightAloneAndEndsAfterItsLastTick) {
    CommandLine options;
    options.replayFile =
        WriteFlight("in.flight", Runs({{2, {16, 0, false}, false}, {1, {0, -16, false}, true}}));
    ASSERT_FALSE(PrepareFlightSession(options).has_value());
    InstallWindowedShell();
    StartFlightSession();
    EXPECT_EQ(CurrentShellHost().pumpMessages, nullptr) << "a replay does not wait for a click";
    EXPECT_NE(CurrentShellHost().present, nullptr);
    SetShellHost(ShellHost{});

    MainInput = InputState{100, 400, 1}; // the live cursor is ignored
    FlightSessionTick();
    ResetCameraByKey(); // and so are keys
    FlightSessionTick();
    ExpectCameraAt(IntToFixed(5) + 2 * kStep, IntToFixed(6), IntToFixed(7));
    FlightSessionTick(); // the recorded reset, then the motion
    ExpectCameraAt(IntToFixed(16), IntToFixed(4), IntToFixed(4) + kStep);
    EXPECT_EQ(QuitRequested, 0);
    for (int tick = 0; tick < 2; ++tick) {
        FlightSessionTick();
        EXPECT_EQ(QuitRequested, 1) << "the loop ends after the flight's last tick";
        ExpectCameraAt(IntToFixed(16), IntToFixed(4), IntToFixed(4) + kStep);
    }
    EXPECT_EQ(FinishFlightSession(0), 0);
}

TEST_F(FlightSessionTest, AReplayThenLiveGoesOnWithTheMouseAndRecordsBoth) {
    CommandLine options;
    options.replayFile = WriteFlight("in.flight", Runs({{2, {16, 0, true}, false}}));
    options.replayThenLive = true;
    options.recordFile = Path("out.flight");
    ASSERT_FALSE(PrepareFlightSession(options).has_value());
    MainInput = InputState{320, 208, 0}; // 16 above the centre
    for (int tick = 0; tick < 4; ++tick)
        FlightSessionTick();
    EXPECT_EQ(QuitRequested, 0);
    ExpectCameraAt(IntToFixed(5) + 2 * kStep, IntToFixed(6), IntToFixed(7) + 2 * kStep);
    ResetCameraByKey();
    ExpectCameraAt(IntToFixed(16), IntToFixed(4), IntToFixed(4)); // keys work again
    EXPECT_EQ(FinishFlightSession(0), 0);

    Flight recorded;
    std::string error;
    ASSERT_TRUE(ReadFlightFile(options.recordFile, &recorded, &error)) << error;
    EXPECT_EQ(recorded.ticks, 4);
    EXPECT_EQ(recorded.end, FlightEnd::Quit);
    ASSERT_EQ(recorded.runs.size(), 2u);
    EXPECT_TRUE((recorded.runs[0].input == FlightInput{16, 0, true}));
    EXPECT_TRUE((recorded.runs[1].input == FlightInput{0, -16, false}));
}

TEST_F(FlightSessionTest, RefusalsEndTheProgramBeforeItStarts) {
    std::ofstream(Path("cut.flight")) << "quarvelin-flight 1\nlevel Level01\nticks 9\n4 0 0 -\n";
    const std::string good = WriteFlight("good.flight", Runs({{1, {}, false}}));
    const struct {
        const char* name;
        std::string replay;
        std::string level; // given with --level when not empty
        std::string record;
        int status;
        std::string says;
    } cases[] = {
        {"a flight cut short", Path("cut.flight"), "", "", 1,
         Path("cut.flight") + ":5: the file ends after 4 of its 9 ticks"},
        {"a flight through another level", good, "Level02", "", 2,
         good + " is a flight through the level \"Level01\", not \"Level02\""},
        {"a recording that cannot be written", "", "", Path("no/such/folder/out.flight"), 1,
         "cannot write the recording"},
        {"a level no flight can name", "", " Level01", Path("out.flight"), 2,
         "a flight cannot name the level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandLine options;
        options.replayFile = c.replay;
        options.recordFile = c.record;
        if (!c.level.empty()) {
            options.level = c.level;
            options.levelGiven = true;
        }
        testing::internal::CaptureStderr();
        const std::optional<int> status = PrepareFlightSession(options);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(err.rfind("quarvelin: " + c.says, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    }
}

} // namespace
