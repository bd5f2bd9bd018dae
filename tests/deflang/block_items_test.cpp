// The item loop of command blocks, with a block that takes VALUE items only: which word ends
// the block, where the cursor is left, and what the author is told, on which line.
#include "deflang/block_items.h"

#include "deflang/expression.h"
#include "deflang_fixture.h"
#include "findings/diagnostics.h"

#include <string>
#include <vector>

namespace {

std::vector<int32_t> gValues;
std::vector<std::string> gFindings; // "line: message"

bool ReadValueItem(KeywordId item, TextCursor& cursor) {
    if (item != kKeywordValue)
        return false;
    gValues.push_back(EvaluateExpression(cursor));
    return true;
}

class BlockItemsTest : public DeflangTest {
  protected:
    void SetUp() override {
        DeflangTest::SetUp();
        gValues.clear();
        gFindings.clear();
        SetDiagnosticSink(
            [](const Diagnostic& d, void*) {
                gFindings.push_back(std::to_string(d.line) + ": " + d.message);
            },
            nullptr);
    }
    void TearDown() override { SetDiagnosticSink(nullptr, nullptr); }
};

TEST_F(BlockItemsTest, TheFirstWordThatIsNoItemEndsTheBlock) {
    struct Case {
        const char* name;
        const char* text; // behind the block's '{'
        std::vector<int32_t> values;
        KeywordId end;
        const char* rest;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {"closed by its brace",
         "\r VALUE 1\r VALUE 2\r}\rNEXT",
         {1, 2},
         kKeywordCloseBrace,
         "\rNEXT",
         {}},
        {"an empty block", " }", {}, kKeywordCloseBrace, "", {}},
        // The finding shows the keyword that was consumed, not what follows it.
        {"another keyword is consumed",
         "\r VALUE 1\r STRING x\r}\r",
         {1},
         kKeywordString,
         " x\r}\r",
         {"3: \"STRING\" is not an item of THING: the block stops here and the rest of it, up to "
          "line 4, is skipped"}},
        {"an unknown word stays at the cursor",
         "\r VALUE 1\r\r  JUNK 3\r}\r",
         {1},
         0,
         "JUNK 3\r}\r",
         {"4: \"JUNK\" is not an item of THING: the block stops here and the rest of it, up to "
          "line 5, is skipped"}},
        {"another word with no '}' after it",
         "VALUE 1\rJUNK\r",
         {1},
         0,
         "JUNK\r",
         {"2: \"JUNK\" is not an item of THING: the block stops here, and it is not closed "
          "before the file ends"}},
        {"the end of the text",
         " VALUE 1\r  ",
         {1},
         0,
         "",
         {"2: the THING block is not closed: the file ends inside it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gValues.clear();
        gFindings.clear();
        TextCursor cursor = c.text;
        DiagnosticFrame frame;
        frame.file = "DEF/Block.DEF";
        frame.text = c.text;
        frame.cursor = &cursor;
        PushDiagnosticFrame(&frame);
        const KeywordId end = ReadBlockItems(cursor, "THING", ReadValueItem);
        PopDiagnosticFrame();
        EXPECT_EQ(gValues, c.values);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(Rest(cursor), c.rest);
        EXPECT_EQ(gFindings, c.findings);
    }
}

} // namespace
