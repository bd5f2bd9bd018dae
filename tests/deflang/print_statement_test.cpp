// PRINT and WAITCLICK blocks against recording hooks: the first block clears the target and
// starts two pixels down, later blocks start ten pixels lower, and a wait for a click sees
// the button go down and up while messages are pumped.
#include "deflang/definition_state.h"
#include "deflang/print_statement.h"

#include "deflang/statements.h"
#include "deflang_fixture.h"

#include <deque>
#include <string>
#include <vector>

namespace {

std::vector<std::string> gEvents;
std::deque<bool> gButton; // states the button reports in turn; up once they run out
bool gPumpKeepsRunning = true;

std::string At(const Point2* pen) {
    return "@" + std::to_string(pen->x / kFixedOne) + "," + std::to_string(pen->y / kFixedOne);
}

void FakeClip(Rect* clip) {
    *clip = Rect{8 * kFixedOne, 16 * kFixedOne, 320 * kFixedOne, 224 * kFixedOne};
}
void FakeClear(const Rect* rect) {
    gEvents.push_back("clear " + std::to_string(rect->left / kFixedOne) + "," +
                      std::to_string(rect->top / kFixedOne));
}
// Glyphs are eight pixels wide.
void FakeText(const char* text, Point2* pen) {
    gEvents.push_back(std::string("text ") + text + At(pen));
    pen->x += 8 * kFixedOne * static_cast<Fixed>(std::string(text).size());
}
void FakeNumber(int32_t value, Point2* pen) {
    gEvents.push_back("number " + std::to_string(value) + At(pen));
    pen->x += 8 * kFixedOne * static_cast<Fixed>(std::to_string(value).size());
}
void FakePresent() {
    gEvents.push_back("present");
}
bool FakeButton() {
    if (gButton.empty()) {
        return false;
    }
    bool down = gButton.front();
    gButton.pop_front();
    return down;
}
bool FakePump() {
    gEvents.push_back("pump");
    return gPumpKeepsRunning;
}

class PrintStatementTest : public DeflangTest {
  protected:
    void SetUp() override {
        DeflangTest::SetUp();
        gEvents.clear();
        gButton.clear();
        gPumpKeepsRunning = true;
        SetPrintHooks(PrintHooks{FakeClip, FakeClear, FakeText, FakeNumber, FakePresent, FakeButton,
                                 FakePump});
    }
    static void Run(const std::string& text) {
        TextCursor cursor = text.c_str();
        RunStatements(cursor);
    }
};

TEST_F(PrintStatementTest, DrawsLinesDownTheTarget) {
    Run("DEFINE {\r STRING Hi \"Hello\"\r}\r"
        "PRINT {\r STRING Hi STRING \"World\"\r VALUE 6 * 7\r}\r"
        "waitclick {\r STRING \"Next\"\r}\r");
    const std::vector<std::string> expected = {
        "clear 8,16", "text Hello@8,18", "text World@48,18", "number 42@88,18",
        "present",    "text Next@8,28",  "present",
    };
    EXPECT_EQ(gEvents, expected);
}

TEST_F(PrintStatementTest, WaitsForTheButtonToGoDownAndUp) {
    gButton = {false, false, true, true, false};
    Run("PRINT {\r STRING \"Click\"\r WAITCLICK\r STRING \"Done\"\r}\r");
    // Up, up, down: two pumps while waiting for the press; down, up: one while waiting for
    // the release.
    const std::vector<std::string> expected = {
        "clear 8,16", "text Click@8,18", "present", "pump", "pump",
        "pump",       "text Done@48,18", "present",
    };
    EXPECT_EQ(gEvents, expected);
    EXPECT_TRUE(gButton.empty());
}

// Once the program ends nothing more is shown and no later statement runs.
TEST_F(PrintStatementTest, AWaitEndsWhenTheProgramEnds) {
    gPumpKeepsRunning = false;
    Run("PRINT {\r WAITCLICK\r STRING \"a\"\r WAITCLICK\r}\rPRINT {\r STRING \"b\"\r}\r");
    const std::vector<std::string> expected = {"clear 8,16", "present", "pump", "text a@8,18"};
    EXPECT_EQ(gEvents, expected);
}

TEST_F(PrintStatementTest, WithoutHooksOnlyThePenMoves) {
    SetPrintHooks(PrintHooks{});
    Run("PRINT {\r STRING \"a\"\r WAITCLICK\r}\rPRINT {\r}\r");
    EXPECT_EQ(Definitions().PrintPosition.x, 0);
    EXPECT_EQ(Definitions().PrintPosition.y, 12 * kFixedOne);
}

} // namespace
