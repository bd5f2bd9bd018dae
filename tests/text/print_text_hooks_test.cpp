// The text hooks of PRINT: a PRINT block run through the statement's handler draws its
// strings and numbers with the default font into whatever the shell's drawing target is at
// the time, and installing them leaves the shell's own hooks in place.
#include "deflang/definition_state.h"
#include "text/print_text_hooks.h"
#include "text/text_state.h"

#include "deflang/keyword_table.h"
#include "text_fixture.h"

namespace {

int gPresentations = 0;
Bitmap* gTargetForClip = nullptr;

void CountPresentation() {
    ++gPresentations;
}
void TargetClip(Rect* clip) {
    *clip = gTargetForClip->clipRect;
}

class PrintTextHooksTest : public TextTest {
  protected:
    void SetUp() override {
        TextTest::SetUp();
        InitKeywordTable();
        Definitions().PrintPosition = Point2{};
        gPresentations = 0;
        gTargetForClip = target;
        WriteSheet("Test:Digits", {"AB.CD.", ".EF.GH", "IJ.KL.", ".MN.OP"});
        Text().DefaultFont = LoadFont("Test:Digits", '1', 3, 2); // cells for '1' to '4'
    }
    void TearDown() override {
        SetPrintHooks(PrintHooks{});
        Definitions().PrintPosition = Point2{};
        TextTest::TearDown();
    }
};

TEST_F(PrintTextHooksTest, AddsOnlyTheTextHooks) {
    PrintHooks hooks;
    hooks.presentScreen = CountPresentation;
    hooks.drawingTargetClip = TargetClip;
    AddPrintTextHooks(&hooks, &target);
    EXPECT_EQ(hooks.presentScreen, &CountPresentation);
    EXPECT_EQ(hooks.drawingTargetClip, &TargetClip);
    EXPECT_EQ(hooks.clearRect, nullptr);
    EXPECT_NE(hooks.drawText, nullptr);
    EXPECT_NE(hooks.drawNumber, nullptr);
}

TEST_F(PrintTextHooksTest, PrintBlockDrawsItsStringAndNumberOnOneLine) {
    PrintHooks hooks;
    hooks.presentScreen = CountPresentation;
    hooks.drawingTargetClip = TargetClip;
    AddPrintTextHooks(&hooks, &target);
    SetPrintHooks(hooks);

    // The handler starts behind the block's "{"; the first line lies two pixels below the
    // clip rectangle's top.
    TextCursor cursor = "\r\nSTRING \"12\"\r\nVALUE 34\r\n}\r\n";
    EXPECT_EQ(PrintHandler(cursor), 0);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "##############",
                             "#            #",
                             "#            #",
                             "#AB CD IJ KL #",
                             "# EF GH MN OP#",
                             "##############",
                         }));
    EXPECT_EQ(Definitions().PrintPosition.x, 13 * kFixedOne);
    EXPECT_EQ(gPresentations, 1);
}

TEST_F(PrintTextHooksTest, HooksFollowTheDrawingTargetAsItIsSelected) {
    Bitmap* drawingTarget = nullptr;
    PrintHooks hooks;
    AddPrintTextHooks(&hooks, &drawingTarget);

    Point2 pen = Pen(1, 1);
    hooks.drawText("1", &pen);
    EXPECT_EQ(pen.x, 4 * kFixedOne) << "no target yet: the pen still moves";

    drawingTarget = target;
    hooks.drawNumber(23, &pen);
    EXPECT_EQ(Picture(), (std::vector<std::string>{
                             "##############",
                             "#   CD IJ    #",
                             "#    GH MN   #",
                             "#            #",
                             "#            #",
                             "##############",
                         }));
    EXPECT_EQ(pen.x, 10 * kFixedOne);
}

} // namespace
