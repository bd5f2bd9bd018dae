// Running statements and files: commands and their names, BREAK, DEFINE, insertion at depth
// and its bound, and the quiet end of a file at text that is no statement. A test command
// NEWTHING records the VALUE and SCALEZ items of its block.
#include "deflang/statements.h"

#include "deflang/expression.h"
#include "deflang_fixture.h"
#include "platform/content_files.h"
#include "resources/diagnostics.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<int32_t> gItems;
int gCalls = 0;
int32_t gResult = 0;

int32_t NewThingHandler(TextCursor& cursor) {
    ++gCalls;
    for (;;) {
        KeywordId item = NextKeyword(cursor);
        if (item != kKeywordValue && item != kKeywordScaleZ) {
            break;
        }
        gItems.push_back(EvaluateExpression(cursor));
    }
    return gResult;
}

class StatementsTest : public DeflangTest {
  protected:
    void SetUp() override {
        DeflangTest::SetUp();
        RegisterKeyword("NEWTHING", 0, 0, NewThingHandler);
        gItems.clear();
        gCalls = 0;
        gResult = 500;
        root = fs::temp_directory_path() /
               ("quarvelin_deflang_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        SetContentDirectory(root.string());
    }
    void TearDown() override {
        SetContentDirectory("");
        fs::remove_all(root);
    }
    // "Sub:Inner" is the file DEF/Sub/Inner.DEF.
    void WriteDefinition(std::string name, const std::string& text) {
        for (char& c : name) {
            c = c == ':' ? '/' : c;
        }
        fs::path file = root / "QUARVLIN" / "RSRC" / "DEF" / (name + ".DEF");
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static void Run(const std::string& text) {
        TextCursor cursor = text.c_str();
        RunStatements(cursor);
    }
    static int32_t ValueOf(const char* name) {
        TextCursor cursor = name;
        return LookupKeyword(cursor) != 0 ? LastKeywordValue() : -1;
    }
    fs::path root;
};

TEST_F(StatementsTest, RunsCommandsAndNamesTheirResults) {
    Run("// a level\r"
        "NEWTHING Brick {\r VALUE 1\r}\r"
        "newthing \"Stone\" {\r}\r"
        "BREAK NeWtHiNg Wall {\r VALUE Brick + 1\r}\r");
    EXPECT_EQ(gCalls, 3);
    EXPECT_EQ(gItems, (std::vector<int32_t>{1, 501}));
    EXPECT_EQ(ValueOf("Brick"), 500);
    EXPECT_EQ(ValueOf("STONE"), 500);
    EXPECT_EQ(ValueOf("wall"), 500);
}

TEST_F(StatementsTest, ACommandWithoutNameOrResultRegistersNothing) {
    Run("NEWTHING {\r}\r");
    gResult = 0;
    Run("NEWTHING Nothing {\r}\r");
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount + 1);
}

TEST_F(StatementsTest, AnItemEndingInAnExpressionSwallowsTheBraceOnItsLine) {
    Run("NEWTHING T {\r SCALEZ 2 }\r SCALEZ 3\r}\rNEWTHING U {\r}\r");
    EXPECT_EQ(gItems, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(gCalls, 2);
}

TEST_F(StatementsTest, TheFileEndsAtTheFirstTextThatIsNoStatement) {
    const char* texts[] = {
        "",
        "// only\r// comments",
        "UNKNOWN {\r}\rNEWTHING A {\r}",
        "NEWTHING A\rNEWTHING B {\r}", // a command without its brace
        "TOP {\r}\rNEWTHING A {\r}",   // a keyword without handler
        "{\r}\rNEWTHING A {\r}",
        "NEWTHING \"\" {\r}", // an empty name is read again, from its quote
        "INSERTDEFINITIONFILE",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Run(text);
        EXPECT_EQ(gCalls, 0);
    }
}

TEST_F(StatementsTest, DefineMakesValuesAndStrings) {
    Run("DEFINE Ignored {\r"
        " VALUE Ten 10\r"
        " VALUE Ten 11\r"
        " VALUE Twenty Ten * 2\r"
        " STRING Dir \"Walls:\"\r"
        " STRING Brick Dir + \"Brick\"\r"
        "}\r"
        "NEWTHING A {\r VALUE Twenty + 1\r}\r");
    EXPECT_EQ(ValueOf("Ten"), 10);
    EXPECT_EQ(ValueOf("Twenty"), 20);
    EXPECT_EQ(ValueOf("Ignored"), -1);
    TextCursor cursor = "BRICK";
    EXPECT_STREQ(KeywordText(LookupKeyword(cursor)), "Walls:Brick");
    EXPECT_EQ(gItems, (std::vector<int32_t>{21}));
}

TEST_F(StatementsTest, AnUnknownDefineItemEndsTheFile) {
    Run("DEFINE {\r VALUE A 1\r JUNK\r VALUE B 2\r}\rNEWTHING C {\r}\r");
    EXPECT_EQ(ValueOf("A"), 1);
    EXPECT_EQ(ValueOf("B"), -1);
    EXPECT_EQ(gCalls, 0);
}

TEST_F(StatementsTest, InsertsFilesAtAnyDepth) {
    WriteDefinition("Level01", "NEWTHING A {\r VALUE 1\r}\r"
                               "INSERTDEFINITIONFILE \"Sub:Inner\"\r"
                               "INSERTDEFINITIONFILE Missing\r"
                               "NEWTHING C {\r VALUE 4\r}\r");
    WriteDefinition("Sub:Inner", "INSERTDEFINITIONFILE sub:deepest\r"
                                 "NEWTHING B {\r VALUE 3\r}\r"
                                 "JUNK\r"
                                 "NEWTHING Never {\r VALUE 99\r}\r");
    WriteDefinition("Sub:Deepest", "NEWTHING D {\r VALUE 2\r}");
    RunDefinitionFile("Level01");
    EXPECT_EQ(gItems, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(ValueOf("D"), 500);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(StatementsTest, AFileThatInsertsItselfStopsAtTheDepthBound) {
    WriteDefinition("Loop", "NEWTHING {\r VALUE 1\r}\rINSERTDEFINITIONFILE Loop\r");
    WriteDefinition("Ping", "NEWTHING {\r VALUE 1\r}\rINSERTDEFINITIONFILE Pong\r");
    WriteDefinition("Pong", "NEWTHING {\r VALUE 2\r}\rINSERTDEFINITIONFILE Ping\r");
    RunDefinitionFile("Loop");
    EXPECT_EQ(gCalls, kMaxInsertionDepth);
    gCalls = 0;
    RunDefinitionFile("Ping");
    EXPECT_EQ(gCalls, kMaxInsertionDepth);
    EXPECT_EQ(CheckArena(), nullptr);
    // The bound is on depth only: a later file runs in full again.
    gCalls = 0;
    RunDefinitionFile("Loop");
    EXPECT_EQ(gCalls, kMaxInsertionDepth);
}

TEST_F(StatementsTest, AFileThatInsertsItselfTwiceStopsAtTheFileBound) {
    WriteDefinition("Twice", "NEWTHING {\r VALUE 1\r}\r"
                             "INSERTDEFINITIONFILE Twice\rINSERTDEFINITIONFILE Twice\r");
    RunDefinitionFile("Twice");
    EXPECT_EQ(gCalls, kMaxFilesPerRun);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(StatementsTest, AMissingFileRunsNothing) {
    RunDefinitionFile("Level01");
    RunDefinitionFile(std::string(300, 'n').c_str());
    RunDefinitionFile("..:..:Level01");
    EXPECT_EQ(gCalls, 0);
}

// A handler's finding is placed at the file and line being read, inner files included, and
// the place goes back to the inserting file when the inner one ends.
TEST_F(StatementsTest, FindingsNameTheFileAndLineBeingRead) {
    struct Seen {
        std::string file;
        int32_t line;
        std::string message;
    };
    static std::vector<Seen> seen;
    seen.clear();
    RegisterKeyword("NEWNOTE", 0, 0, [](TextCursor& cursor) -> int32_t {
        ReportWarning("note before its value");
        EvaluateExpression(cursor);
        return 0;
    });
    SetDiagnosticSink(
        [](const Diagnostic& d, void*) {
            seen.push_back({d.file, d.line, d.message});
        },
        nullptr);
    WriteDefinition("Sub:Inner", "\r\nNEWNOTE { 2\r\n");
    WriteDefinition("Outer", "NEWNOTE { 1\r"
                             "INSERTDEFINITIONFILE Sub:Inner\r"
                             "\r\rNEWNOTE { 3\r");
    RunDefinitionFile("Outer");
    SetDiagnosticSink(nullptr, nullptr);
    ReportWarning("nobody listens");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].file, "QUARVLIN/RSRC/DEF/Outer.DEF");
    EXPECT_EQ(seen[0].line, 1);
    EXPECT_EQ(seen[0].message, "note before its value");
    EXPECT_EQ(seen[1].file, "QUARVLIN/RSRC/DEF/Sub/Inner.DEF");
    EXPECT_EQ(seen[1].line, 2);
    EXPECT_EQ(seen[2].file, "QUARVLIN/RSRC/DEF/Outer.DEF");
    EXPECT_EQ(seen[2].line, 5);
}

TEST_F(StatementsTest, TheLoadTallyCountsFilesAndTheObjectsEachCommandMade) {
    WriteDefinition("Sub:Inner", "NEWTHING {\r VALUE 2\r}\r");
    WriteDefinition("Outer", "NEWTHING A {\r}\r"
                             "INSERTDEFINITIONFILE Sub:Inner\r"
                             "NEWTHING B {\r}\r");
    const KeywordId newThing = kFixedKeywordCount;
    ResetLoadTally();
    gResult = 0; // the first statement makes nothing
    Run("NEWTHING {\r}\r");
    gResult = 7;
    RunDefinitionFile("Outer");
    const LoadTally& tally = CurrentLoadTally();
    EXPECT_EQ(tally.definitionFiles, 2);
    EXPECT_EQ(tally.statements[newThing], 4);
    EXPECT_EQ(tally.objectsMade[newThing], 3);
    ResetLoadTally();
    EXPECT_EQ(CurrentLoadTally().statements[newThing], 0);
}

TEST(LineOfPosition, CountsEachKindOfLineEndOnce) {
    const char text[] = "a\rb\nc\r\nd";
    EXPECT_EQ(LineOfPosition(text, text), 1);
    EXPECT_EQ(LineOfPosition(text, text + 2), 2);
    EXPECT_EQ(LineOfPosition(text, text + 4), 3);
    EXPECT_EQ(LineOfPosition(text, text + 5), 3);
    EXPECT_EQ(LineOfPosition(text, text + 7), 4);
}

} // namespace
