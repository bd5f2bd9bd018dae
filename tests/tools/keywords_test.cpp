// quarvelin-level keywords: one word's entry found whatever its case, the nearest word offered
// for one the language does not have, and the committed pages equal to what it writes now.
#include <gtest/gtest.h>

#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

TEST(KeywordsTest, AWordIsLookedUpWhateverItsCaseOrTheNearestIsOffered) {
    const struct {
        const char* word;
        int status;
        const char* out; // the first line
        const char* err;
    } cases[] = {
        {"scalez", 0, "SCALEZ (item)", ""},
        {"OPEQUE", 0, "OPEQUE (value)", ""},
        {"OPAQUE", 1, "",
         "quarvelin-level: \"OPAQUE\" is no word of the definition language; did you mean "
         "\"OPEQUE\"?\n"},
        {"NEWCUBTYPE", 1, "",
         "quarvelin-level: \"NEWCUBTYPE\" is no word of the definition language; did you mean "
         "\"NEWCUBETYPE\"?\n"},
        {"Wobble", 1, "",
         "quarvelin-level: \"Wobble\" is no word of the definition language ('quarvelin-level "
         "keywords' lists them all)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        const ToolRun run = RunLevelTool({"keywords", c.word});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), c.out);
        EXPECT_EQ(run.err, c.err);
    }
    const ToolRun scalez = RunLevelTool({"keywords", "SCALEZ"});
    EXPECT_EQ(scalez.out, "SCALEZ (item)\n"
                          "  item of: NEWCAMERA\n"
                          "  takes: an expression: a power of two, or its negative\n"
                          "  Stretches depth: 4 makes every depth four times as far, -4 a "
                          "quarter as far.\n"
                          "  example:\n"
                          "    SCALEZ 2\n");
}

TEST(KeywordsTest, TheLanguagePagesAreWhatTheToolWritesNow) {
    const fs::path root = QUARVELIN_SOURCE_ROOT;
    const struct {
        const char* form;
        fs::path page;
    } cases[] = {
        {"markdown", root / "docs/language.md"},
        {"html", root / "src/app/resources/help/language.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        const ToolRun run = RunLevelTool({"keywords", "--form", c.form});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ReadFile(c.page) == run.out)
            << c.page << " differs from the tool's: make language";
        // Words the first round of authors found in no page.
        for (const char* word : {"FILENAMES", "BACKDROPTEXTURE", "SCALEZ", "SCALEY", "SPRITE",
                                 "BLEND", "DARKEN", "LIGHTEN", "DITR"})
            EXPECT_NE(run.out.find(word), std::string::npos) << word;
    }
}

} // namespace
