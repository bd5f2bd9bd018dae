// Running statements and files: commands and their names, BREAK, DEFINE, insertion at depth
// and its bound, and the quiet end of a file at text that is no statement. A test command
// NEWTHING records the VALUE and SCALEZ items of its block.
#include "deflang/statements.h"

#include "deflang/expression.h"
#include "deflang_fixture.h"
#include "findings/diagnostics.h"
#include "platform/content_files.h"

#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Handlers are plain functions without a context argument, so what they record goes into globals
// that SetUp puts back for each test.
std::vector<int32_t> gItems;
int gCalls = 0;
int32_t gResult = 0;

// Called with the cursor behind the opening brace. It reads items until a keyword is neither VALUE
// nor SCALEZ, normally the closing brace, which is consumed by being read. The result becomes the
// value of the name given in the statement.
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
        // The first entry after the fixed words, so its id is kFixedKeywordCount. The tally test
        // relies on that.
        RegisterKeyword("NEWTHING", 0, 0, NewThingHandler);
        gItems.clear();
        gCalls = 0;
        // Must not be 0, because a command that returns 0 registers no name.
        gResult = 500;
        // Process id and test name keep test processes that run side by side apart. An earlier
        // process with the same id may have left a directory behind, so it is removed first.
        root = fs::temp_directory_path() /
               ("quarvelin_deflang_" + std::to_string(getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        SetContentDirectory(root.string());
    }
    void TearDown() override {
        // The content directory is shared by the whole process and must not go on naming a folder
        // that is about to be deleted.
        SetContentDirectory("");
        fs::remove_all(root);
    }
    // "Sub:Inner" is the file DEF/Sub/Inner.DEF.
    void WriteDefinition(std::string name, const std::string& text) {
        for (char& c : name) {
            c = c == ':' ? '/' : c;
        }
        fs::path file = root / "QUARVLIN" / "RSRC" / "DEF" / (name + ".DEF");
        // An ofstream does not create missing folders, and a failed open would pass silently here.
        // Binary mode keeps the carriage returns and line feeds exactly as the test wrote them.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static void Run(const std::string& text) {
        TextCursor cursor = text.c_str();
        RunStatements(cursor);
    }
    // Gives -1 for an unknown name, so a name whose value is -1 could not be told from a missing
    // one.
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
    // Each name is registered before the next statement runs, so Brick + 1 gives 500 + 1 = 501.
    // The word BREAK in front does not stop the command behind it.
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
    // The one extra entry is NEWTHING itself, registered in SetUp.
    EXPECT_EQ(KeywordCount(), kFixedKeywordCount + 1);
}

TEST_F(StatementsTest, AnItemEndingInAnExpressionSwallowsTheBraceOnItsLine) {
    // The brace after 2 is a zero-valued keyword, so the expression ends there and consumes it.
    // The handler never sees it and goes on to SCALEZ 3, and the brace on the next line closes the
    // block. A brace that is to close a block therefore needs its own line after such an item.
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
        // The count is not cleared between rows, so one unexpected call also fails the rows after
        // it. Look at the first trace that fails.
        EXPECT_EQ(gCalls, 0);
    }
}

TEST_F(StatementsTest, DefineMakesValuesAndStrings) {
    // The name behind DEFINE is skipped. The second Ten does not replace the first, so Twenty is
    // 10 * 2 = 20 and the last block records 21. Later items can use earlier ones, strings
    // included: Dir + "Brick" joins to "Walls:Brick".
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
    // JUNK ends the whole run and not just the block: A keeps its value, while B and the statement
    // after the DEFINE are never read.
    Run("DEFINE {\r VALUE A 1\r JUNK\r VALUE B 2\r}\rNEWTHING C {\r}\r");
    EXPECT_EQ(ValueOf("A"), 1);
    EXPECT_EQ(ValueOf("B"), -1);
    EXPECT_EQ(gCalls, 0);
}

TEST_F(StatementsTest, InsertsFilesAtAnyDepth) {
    // An insertion runs to its end before the next statement. Level01 records 1, Inner first
    // inserts Deepest (2) and then records 3, JUNK ends Inner alone, the missing file is passed
    // over, and Level01 goes on with 4. The lower-case "sub:deepest" still finds Sub/Deepest.DEF.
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
    // A name made in an inserted file outlives that file.
    EXPECT_EQ(ValueOf("D"), 500);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(StatementsTest, AFileWrittenWithLineFeedsAloneKeepsItsLines) {
    // If only a carriage return ended a comment, the rest of this text would belong to it and B
    // would never run. The brace behind SCALEZ 2 is swallowed here too, up to the line feed.
    Run("NEWTHING A {\n VALUE 1\n}\n// a comment\nNEWTHING B {\n SCALEZ 2 }\n SCALEZ 3\n}\n");
    EXPECT_EQ(gCalls, 2);
    EXPECT_EQ(gItems, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(ValueOf("B"), 500);
}

// Findings collected from the diagnostics sink while a test runs.
struct Finding {
    DiagnosticSeverity severity;
    // Held as std::string, so the findings can be compared after the run that reported them.
    std::string file;
    std::string message;
};
std::vector<Finding> gFindings;

class InsertionTest : public StatementsTest {
  protected:
    void SetUp() override {
        StatementsTest::SetUp();
        gFindings.clear();
        SetDiagnosticSink(
            [](const Diagnostic& d, void*) {
                gFindings.push_back({d.severity, d.file, d.message});
            },
            nullptr);
    }
    void TearDown() override {
        // The sink is taken out first, so nothing reported later ends up in this test's findings.
        SetDiagnosticSink(nullptr, nullptr);
        StatementsTest::TearDown();
    }
    // The statement has no name and so adds no keyword. The tests below run thousands of them
    // without filling the keyword table.
    static std::string Thing(int value) {
        return "NEWTHING {\r VALUE " + std::to_string(value) + "\r}\r";
    }
    static std::string Insert(const std::string& name) {
        return "INSERTDEFINITIONFILE " + name + "\r";
    }
};

TEST_F(InsertionTest, AFileAlreadyBeingRunIsNotInsertedAgain) {
    // Only the insertion is skipped, and the file goes on behind it: Loop records 1 and then 2.
    // Ping and Pong unwind as 1, 2, 3, 4, and "PING" counts as the running file Ping in spite of
    // its case.
    WriteDefinition("Loop", Thing(1) + Insert("Loop") + Thing(2));
    WriteDefinition("Ping", Thing(1) + Insert("Pong") + Thing(4));
    WriteDefinition("Pong", Thing(2) + Insert("PING") + Thing(3));
    RunDefinitionFile("Loop");
    EXPECT_EQ(gItems, (std::vector<int32_t>{1, 2}));
    gItems.clear();
    RunDefinitionFile("Ping");
    EXPECT_EQ(gItems, (std::vector<int32_t>{1, 2, 3, 4}));
    // The list is not cleared between the two runs, so it holds one finding from each. Each names
    // the file in which the refused insertion stands, hence Pong and not Ping.
    ASSERT_EQ(gFindings.size(), 2u);
    EXPECT_EQ(gFindings[0].severity, DiagnosticSeverity::Warning);
    EXPECT_EQ(gFindings[0].file, "QUARVLIN/RSRC/DEF/Loop.DEF");
    EXPECT_NE(gFindings[0].message.find("\"Loop\" is not inserted again"), std::string::npos);
    EXPECT_EQ(gFindings[1].file, "QUARVLIN/RSRC/DEF/Pong.DEF");
    // A file inserted twice side by side (not inside itself) runs twice.
    gItems.clear();
    WriteDefinition("Twice", Insert("Leaf") + Insert("Leaf"));
    WriteDefinition("Leaf", Thing(7));
    RunDefinitionFile("Twice");
    EXPECT_EQ(gItems, (std::vector<int32_t>{7, 7}));
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(InsertionTest, AnAmbiguousNameIsToldWhereTheFileNamesIt) {
    WriteDefinition("Level01", "\r" + Insert("leaf") + Insert("LEAF"));
    // The two names differ only in case, so this test needs a file system that tells them apart.
    // On another, the second write would replace the first file.
    WriteDefinition("Leaf", Thing(1));
    WriteDefinition("LEAF", Thing(2));
    RunDefinitionFile("Level01");
    // "leaf" takes the first in name order; the exact spelling "LEAF" is its own file.
    EXPECT_EQ(gItems, (std::vector<int32_t>{2, 2}));
    ASSERT_EQ(gFindings.size(), 1u);
    EXPECT_EQ(gFindings[0].severity, DiagnosticSeverity::Warning);
    EXPECT_EQ(gFindings[0].file, "QUARVLIN/RSRC/DEF/Level01.DEF");
    EXPECT_NE(gFindings[0].message.find("ambiguous name \"leaf.DEF\" in \"QUARVLIN/RSRC/DEF\""),
              std::string::npos)
        << gFindings[0].message;
    EXPECT_NE(gFindings[0].message.find("\"LEAF.DEF\""), std::string::npos);
}

TEST_F(InsertionTest, DeepChainsAndManyFilesRunWhole) {
    // As deep as one run reads files: the whole chain stands on the stack at once.
    const int depth = kMaxFilesPerRun;
    for (int i = 0; i < depth; ++i) {
        const std::string next = i + 1 < depth ? Insert("Chain" + std::to_string(i + 1)) : "";
        // Each file records i on the way down and -i on the way back. Entry depth - 1 is thus the
        // deepest file's first item, and the last entry is Chain0's closing 0. The last file
        // inserts nothing, since one more file would pass the bound.
        WriteDefinition("Chain" + std::to_string(i), Thing(i) + next + Thing(-i));
    }
    RunDefinitionFile("Chain0");
    ASSERT_EQ(gItems.size(), 2u * depth);
    EXPECT_EQ(gItems[depth - 1], depth - 1);
    EXPECT_EQ(gItems.back(), 0);
    gItems.clear();
    std::string level;
    for (int i = 0; i < 300; ++i) {
        WriteDefinition("Many:F" + std::to_string(i), Thing(i));
        level += Insert("Many:F" + std::to_string(i));
    }
    WriteDefinition("Level01", level);
    RunDefinitionFile("Level01");
    EXPECT_EQ(gItems.size(), 300u);
    EXPECT_TRUE(gFindings.empty());
    EXPECT_EQ(CheckArena(), nullptr);
}

// The chain's files are kept off the stack: 4,096 of them run on a thread of a 512 KB stack,
// where a chain held on the stack would need several megabytes.
TEST_F(InsertionTest, ADeepChainRunsOnASmallStack) {
    const int depth = kMaxFilesPerRun;
    for (int i = 0; i < depth; ++i) {
        const std::string next = i + 1 < depth ? Insert("Chain" + std::to_string(i + 1)) : "";
        WriteDefinition("Chain" + std::to_string(i), next + Thing(i));
    }
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void*) -> void* {
                      RunDefinitionFile("Chain0");
                      return nullptr;
                  },
                  nullptr),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(gItems.size(), size_t(depth));
    EXPECT_EQ(gItems.front(), depth - 1) << "the innermost file ran first";
    EXPECT_EQ(gItems.back(), 0);
    EXPECT_TRUE(gFindings.empty());
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(InsertionTest, TheFilesReadInOneRunAreBoundedAndTheBoundIsToldOnce) {
    // Each level inserts the next twice: 2^13 - 1 files if nothing stopped it.
    for (int i = 0; i < 13; ++i) {
        const std::string next = "T" + std::to_string(i + 1);
        WriteDefinition("T" + std::to_string(i),
                        Thing(i) + (i < 12 ? Insert(next) + Insert(next) : ""));
    }
    RunDefinitionFile("T0");
    // Each file holds a single command, placed before its insertions, so the calls count the files
    // read. Thousands of insertions are refused after that, yet only one finding appears.
    EXPECT_EQ(gCalls, kMaxFilesPerRun);
    ASSERT_EQ(gFindings.size(), 1u);
    EXPECT_EQ(gFindings[0].severity, DiagnosticSeverity::Error);
    EXPECT_NE(gFindings[0].message.find("4096"), std::string::npos);
    // The bound is per run: the next run reads its files again.
    gCalls = 0;
    RunDefinitionFile("T11");
    // T11 itself and T12 twice.
    EXPECT_EQ(gCalls, 3);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(InsertionTest, TheTextHeldAtOnceIsBoundedNotEachFile) {
    // One file well over 64 KB runs whole, its last statement included.
    const std::string padding(kMaxHeldDefinitionBytes / 3, ' ');
    WriteDefinition("Large", padding + Thing(1));
    RunDefinitionFile("Large");
    EXPECT_EQ(gItems, (std::vector<int32_t>{1}));
    // Three such files in one chain would pass the bound: the third is not read, the second
    // goes on behind its insertion, and the files run side by side all fit.
    gItems.clear();
    WriteDefinition("A", padding + Insert("B") + Thing(4) + Insert("D"));
    WriteDefinition("B", padding + Insert("C") + Thing(3));
    WriteDefinition("C", padding + Thing(99));
    WriteDefinition("D", padding + Thing(5));
    RunDefinitionFile("A");
    // D can be read only because B's text no longer counts once B has ended. At that point A and D
    // alone are held.
    EXPECT_EQ(gItems, (std::vector<int32_t>{3, 4, 5}));
    ASSERT_EQ(gFindings.size(), 1u);
    EXPECT_EQ(gFindings[0].severity, DiagnosticSeverity::Error);
    EXPECT_EQ(gFindings[0].file, "QUARVLIN/RSRC/DEF/B.DEF");
    EXPECT_NE(gFindings[0].message.find("\"C\""), std::string::npos);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(InsertionTest, AFileTheArenaCannotHoldIsToldAndSkipped) {
    WriteDefinition("Outer", Insert("Inner") + Thing(2));
    WriteDefinition("Inner", std::string(20000, ' ') + Thing(1));
    // Inner needs more than 20,001 bytes, so the arena is filled until no block of that size fits.
    // Large blocks do most of the work, and steps of 500 keep the remaining gap close to the
    // limit, with room enough for the short Outer.
    while (ArenaCanPlace(20001)) {
        AllocBlock(ArenaCanPlace(100000) ? 99000 : 500, kBlockNotCleared);
    }
    RunDefinitionFile("Outer");
    EXPECT_EQ(gItems, (std::vector<int32_t>{2}));
    ASSERT_EQ(gFindings.size(), 1u);
    EXPECT_NE(gFindings[0].message.find("arena"), std::string::npos);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(StatementsTest, AMissingFileRunsNothing) {
    RunDefinitionFile("Level01");
    // An overlong name, and one whose colons become steps to parent folders, end as quietly as a
    // missing file.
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
    // Static, so the lambda can reach it without a capture. It then survives a repeated run of the
    // test in the same process, which is why it is cleared.
    static std::vector<Seen> seen;
    seen.clear();
    RegisterKeyword("NEWNOTE", 0, 0, [](TextCursor& cursor) -> int32_t {
        // Reported before the value is read, while the cursor is still on the statement's own
        // line. The handler reads no closing brace, so the blocks below have none.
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
    // With no sink set, the warning goes nowhere and the list stays at three.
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
    // Text handed straight to Run is no file, so only Outer and Inner count. Its statement does
    // count: 1 + A + Inner's + B = 4 statements, of which the first returned 0 and made no object,
    // leaving 3.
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
