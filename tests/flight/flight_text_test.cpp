// The flight file: what is written reads back the same, and every malformed, truncated or
// absurd file is refused whole, at the line where it goes wrong.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flight/flight_format.h"
#include "flight/flight_reader.h"
#include "flight/flight_writer.h"

namespace fs = std::filesystem;

namespace {

Flight SampleFlight() {
    Flight flight;
    flight.level = "Test:Room";
    flight.end = FlightEnd::RightButton;
    flight.runs = {FlightRun{30, {0, 0, false}, false}, FlightRun{1, {-32768, 32767, true}, true},
                   FlightRun{12, {-40, 15, false}, true}, FlightRun{7, {3, -1, true}, false}};
    flight.ticks = 50;
    return flight;
}

void ExpectSame(const Flight& a, const Flight& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.ticks, b.ticks);
    EXPECT_EQ(a.end, b.end);
    ASSERT_EQ(a.runs.size(), b.runs.size());
    for (size_t i = 0; i < a.runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.runs[i].ticks, b.runs[i].ticks);
        EXPECT_TRUE(a.runs[i].input == b.runs[i].input);
        EXPECT_EQ(a.runs[i].cameraReset, b.runs[i].cameraReset);
    }
}

TEST(FlightText, WhatIsWrittenReadsBackTheSame) {
    for (const FlightEnd end : {FlightEnd::RightButton, FlightEnd::Quit}) {
        Flight written = SampleFlight();
        written.end = end;
        const std::string text = FlightText(written);
        EXPECT_EQ(text.rfind("quarvelin-flight 1\nlevel Test:Room\nticks 50\n", 0), 0u) << text;
        Flight read;
        FlightProblem problem;
        ASSERT_TRUE(ReadFlightText(text, &read, &problem))
            << problem.line << ": " << problem.message;
        ExpectSame(read, written);
    }
}

TEST(FlightText, CrLfLinesCommentsAndBlankLinesAreRead) {
    const std::string text = "quarvelin-flight 1\r\n"
                             "# recorded on a Tuesday\r\n"
                             "level   Level01  \r\n"
                             "\r\n"
                             "ticks 4\r\n"
                             "  # two runs\r\n"
                             "3\t-5 7 L\r\n"
                             "1 0 0 R\r\n"
                             "end quit\r\n"
                             "\r\n"
                             "# nothing more\r\n";
    Flight read;
    FlightProblem problem;
    ASSERT_TRUE(ReadFlightText(text, &read, &problem)) << problem.line << ": " << problem.message;
    EXPECT_EQ(read.level, "Level01");
    EXPECT_EQ(read.ticks, 4);
    ASSERT_EQ(read.runs.size(), 2u);
    EXPECT_TRUE((read.runs[0].input == FlightInput{-5, 7, true}));
    EXPECT_TRUE(read.runs[1].cameraReset);
    EXPECT_EQ(read.end, FlightEnd::Quit);
}

// The longest flight is read, and bounded: one run may hold every tick.
TEST(FlightText, AMillionTicksAreReadAndOneMoreIsRefused) {
    Flight read;
    FlightProblem problem;
    EXPECT_TRUE(ReadFlightText(
        "quarvelin-flight 1\nlevel L\nticks 1000000\n1000000 -9 9 -\nend quit\n", &read, &problem))
        << problem.message;
    EXPECT_EQ(read.ticks, kMaxFlightTicks);
}

constexpr const char* kHeader = "quarvelin-flight 1\nlevel Level01\nticks 10\n";

TEST(FlightText, MalformedFilesAreRefusedAtTheirLine) {
    const struct {
        const char* name;
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        // The first line.
        {"an empty file", "", 1, "empty"},
        {"another kind of file", "\x89PNG\r\n\x1a\n", 1, "not a flight"},
        {"a later version", "quarvelin-flight 2\nlevel L\nticks 0\nend quit\n", 1, "version 2"},
        {"a version that is no number", "quarvelin-flight one\n", 1, "a format and a version"},
        // The header.
        {"no level line", "quarvelin-flight 1\n", 2, "ends before its level line"},
        {"a level without a name", "quarvelin-flight 1\nlevel  \nticks 0\nend quit\n", 2,
         "names no level"},
        {"ticks before the level", "quarvelin-flight 1\nticks 3\n", 2, "a level line"},
        {"a tick count that is no number", "quarvelin-flight 1\nlevel L\nticks many\n", 3,
         "not a whole number"},
        {"a negative tick count", "quarvelin-flight 1\nlevel L\nticks -4\n", 3, "at most"},
        {"millions of ticks", "quarvelin-flight 1\nlevel L\nticks 5000000\n", 3,
         "at most 1000000 ticks, not 5000000"},
        {"more ticks than 64 bits hold",
         "quarvelin-flight 1\nlevel L\nticks 99999999999999999999\n", 3, "at most"},
        // Runs.
        {"a count that is no number", std::string(kHeader) + "x 0 0 -\n", 4, "not a whole number"},
        {"a run of no ticks", std::string(kHeader) + "0 0 0 -\n", 4, "out of range"},
        {"an offset beyond 16 bits", std::string(kHeader) + "1 40000 0 -\n", 4,
         "the offset DX 40000 is out of range (-32768 to 32767)"},
        {"an offset below 16 bits", std::string(kHeader) + "1 0 -32769 -\n", 4, "DY -32769"},
        {"an offset in hexadecimal", std::string(kHeader) + "1 0x10 0 -\n", 4,
         "not a whole number"},
        {"an offset with a plus", std::string(kHeader) + "1 +3 0 -\n", 4, "not a whole number"},
        {"a fractional offset", std::string(kHeader) + "1 1.5 0 -\n", 4, "not a whole number"},
        {"an unknown button", std::string(kHeader) + "1 0 0 M\n", 4, "buttons \"M\""},
        {"a button twice", std::string(kHeader) + "1 0 0 LL\n", 4, "buttons \"LL\""},
        {"three items", std::string(kHeader) + "1 0 0\n", 4, "four items"},
        {"five items", std::string(kHeader) + "1 0 0 - 9\n", 4, "four items"},
        {"runs beyond the count", std::string(kHeader) + "4 0 0 -\n7 0 0 -\n", 5,
         "more than the 10"},
        // The end.
        {"cut short after a run", std::string(kHeader) + "4 0 0 -\n", 5, "cut short"},
        {"cut short in a run", std::string(kHeader) + "4 0 0 -\n6 0", 5, "four items"},
        {"fewer ticks than the count", std::string(kHeader) + "4 0 0 -\nend quit\n", 5,
         "hold 4 ticks, not the 10"},
        {"an unknown end", std::string(kHeader) + "10 0 0 -\nend later\n", 5, "end right-button"},
        {"text after the end", std::string(kHeader) + "10 0 0 -\nend quit\n10 0 0 -\n", 6,
         "after the end line"},
        // Bytes no flight holds.
        {"a control byte",
         "quarvelin-flight 1\nlevel Lev\x01"
         "el\n",
         2, "control byte 0x01"},
        {"a zero byte", std::string(kHeader) + std::string("1 0 0 -\0", 8) + "\n", 4,
         "control byte 0x00"},
        {"a very long line", std::string(kHeader) + "# " + std::string(300, 'x') + "\n", 4,
         "longer than 256 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Flight read;
        read.level = "untouched";
        FlightProblem problem;
        ASSERT_FALSE(ReadFlightText(c.text, &read, &problem));
        EXPECT_EQ(problem.line, c.line) << problem.message;
        EXPECT_NE(problem.message.find(c.says), std::string::npos) << problem.message;
        EXPECT_EQ(read.level, "untouched") << "a refused flight is not handed out in part";
    }
}

// However a flight is cut, what is left is refused, unless only its last line end is gone.
TEST(FlightText, EveryTruncationIsRefused) {
    const std::string text = FlightText(SampleFlight());
    for (size_t length = 0; length < text.size(); ++length) {
        SCOPED_TRACE(length);
        Flight read;
        FlightProblem problem;
        const bool accepted =
            ReadFlightText(std::string_view(text).substr(0, length), &read, &problem);
        EXPECT_EQ(accepted, length == text.size() - 1) << problem.message;
        if (!accepted) {
            EXPECT_GE(problem.line, 1);
            EXPECT_FALSE(problem.message.empty());
        }
    }
}

TEST(FlightText, OnlyLevelNamesThatReadBackAreWritable) {
    EXPECT_TRUE(IsWritableFlightLevel("Level01"));
    EXPECT_TRUE(IsWritableFlightLevel("Test:Room with a view"));
    for (const char* name : {"", " Level01", "Level01 ", "Line\nbreak", "Tab\x7f"})
        EXPECT_FALSE(IsWritableFlightLevel(name)) << name;
    EXPECT_FALSE(IsWritableFlightLevel(std::string(201, 'a')));
}

class FlightFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = fs::temp_directory_path() /
                    ("quarvelin_flight_" + std::to_string(getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override { fs::remove_all(directory); }
    fs::path directory;
};

TEST_F(FlightFileTest, AWrittenFileReadsBackAndLeavesNothingBeside) {
    const std::string path = (directory / "a.flight").string();
    std::string error;
    ASSERT_TRUE(WriteFlightFile(path, SampleFlight(), &error)) << error;
    Flight read;
    ASSERT_TRUE(ReadFlightFile(path, &read, &error)) << error;
    ExpectSame(read, SampleFlight());
    EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
    EXPECT_FALSE(
        WriteFlightFile((directory / "no/such/folder.flight").string(), SampleFlight(), &error));
}

TEST_F(FlightFileTest, ErrorsNameTheFileAndTheLine) {
    const fs::path bad = directory / "bad.flight";
    std::ofstream(bad) << "quarvelin-flight 1\nlevel L\nticks 2\n1 0 0 -\n";
    const fs::path huge = directory / "huge.flight";
    std::ofstream(huge) << "quarvelin-flight 1\n";
    fs::resize_file(huge, kMaxFlightFileBytes + 1); // sparse: no time, no space
    const struct {
        fs::path path;
        std::string says;
    } cases[] = {
        {bad, bad.string() + ":5: the file ends after 1 of its 2 ticks"},
        {directory / "missing.flight", (directory / "missing.flight").string() + ": no such file"},
        {directory, directory.string() + ": not a file"},
        {huge, huge.string() + ": 67108865 bytes is larger than any flight (at most 64 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Flight read;
        std::string error;
        EXPECT_FALSE(ReadFlightFile(c.path.string(), &read, &error));
        EXPECT_EQ(error.rfind(c.says, 0), 0u) << error;
    }
}

} // namespace
