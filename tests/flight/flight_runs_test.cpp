// Ticks kept as runs: equal inputs share a run, a camera reset starts one, and a replay
// gives back every tick as it was added, the reset on its own tick only.
#include <gtest/gtest.h>

#include <vector>

#include "flight/flight.h"

namespace {

FlightTick Tick(int16_t dx, int16_t dy, bool left = false, bool reset = false) {
    return FlightTick{FlightInput{dx, dy, left}, reset};
}

std::vector<FlightTick> Replayed(const Flight& flight) {
    std::vector<FlightTick> ticks;
    FlightPlayhead playhead;
    FlightTick tick;
    while (NextFlightTick(flight, &playhead, &tick))
        ticks.push_back(tick);
    return ticks;
}

bool Same(const FlightTick& a, const FlightTick& b) {
    return a.input == b.input && a.cameraReset == b.cameraReset;
}

TEST(FlightRuns, EqualTicksShareARunAndAReplayGivesBackEachTick) {
    const std::vector<FlightTick> added = {
        Tick(0, 0),
        Tick(0, 0),
        Tick(0, 0), // one run of three
        Tick(17, -3),
        Tick(17, -3, true), // the button makes another
        Tick(17, -3, true, true),
        Tick(17, -3, true),       // a reset starts a run
        Tick(17, -3, true, true), // and another, of one tick
        Tick(-32768, 32767),
    };
    Flight flight;
    for (const FlightTick& tick : added)
        ASSERT_TRUE(AppendFlightTick(&flight, tick));
    EXPECT_EQ(flight.ticks, 9);
    ASSERT_EQ(flight.runs.size(), 6u);
    EXPECT_EQ(flight.runs[0].ticks, 3);
    EXPECT_EQ(flight.runs[3].ticks, 2);
    EXPECT_TRUE(flight.runs[3].cameraReset);

    const std::vector<FlightTick> replayed = Replayed(flight);
    ASSERT_EQ(replayed.size(), added.size());
    for (size_t i = 0; i < added.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Same(replayed[i], added[i]));
    }
}

TEST(FlightRuns, AnEmptyFlightAndEmptyRunsReplayNothing) {
    EXPECT_TRUE(Replayed(Flight{}).empty());
    Flight flight;
    flight.runs = {FlightRun{0, {}, true}, FlightRun{2, {5, 5, false}, false}, FlightRun{}};
    const std::vector<FlightTick> replayed = Replayed(flight);
    ASSERT_EQ(replayed.size(), 2u);
    EXPECT_EQ(replayed[0].input.dx, 5);
}

TEST(FlightRuns, AFullFlightTakesNoMoreTicks) {
    Flight flight;
    for (int32_t i = 0; i < kMaxFlightTicks; ++i)
        ASSERT_TRUE(AppendFlightTick(&flight, Tick(1, 2)));
    EXPECT_FALSE(AppendFlightTick(&flight, Tick(1, 2)));
    EXPECT_FALSE(AppendFlightTick(&flight, Tick(3, 4, false, true)));
    EXPECT_EQ(flight.ticks, kMaxFlightTicks);
    ASSERT_EQ(flight.runs.size(), 1u);
    EXPECT_EQ(flight.runs[0].ticks, kMaxFlightTicks);
}

} // namespace
