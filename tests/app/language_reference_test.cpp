// The language reference against the keyword table start-up builds: the same words in the
// same order with the same values, so no word of the language is missing from the help and
// none is described that the language does not have.
#include <gtest/gtest.h>

#include <string>

#include "deflang/keyword_table.h"
#include "deflang/language_reference.h"
#include "shell/start_up.h"

namespace {

TEST(LanguageReferenceTest, TheReferenceIsTheKeywordTableStartUpBuilds) {
    InitEngine();
    const auto reference = LanguageReference();
    ASSERT_EQ(size_t(KeywordCount()), reference.size());
    for (KeywordId id = 0; id < KeywordCount(); ++id) {
        const Keyword* keyword = KeywordEntry(id);
        const WordReference& entry = reference[size_t(id)];
        SCOPED_TRACE(entry.word);
        ASSERT_NE(keyword, nullptr);
        EXPECT_EQ(std::string(keyword->name), entry.word);
        EXPECT_EQ(keyword->value, entry.value);
        // Every command has a handler that makes its object; only statements and commands
        // have handlers.
        if (entry.role == WordRole::Command) {
            EXPECT_NE(KeywordHandler(id), nullptr);
        }
        if (KeywordHandler(id) != nullptr) {
            EXPECT_TRUE(entry.role == WordRole::Command || entry.role == WordRole::Statement);
        }
    }
}

TEST(LanguageReferenceTest, EveryEntrySaysWhatItDoesAndWhereItGoes) {
    for (const WordReference& entry : LanguageReference()) {
        SCOPED_TRACE(entry.word);
        EXPECT_NE(std::string(entry.does), "");
        EXPECT_EQ(FindWordReference(entry.word), &entry);
        // What a word is an item of are statements and commands the table has.
        EXPECT_EQ(entry.role == WordRole::Item,
                  std::string(entry.usedIn) != "" && entry.role != WordRole::Statement);
        std::string rest = entry.usedIn;
        while (!rest.empty()) {
            const size_t blank = rest.find(' ');
            const WordReference* owner = FindWordReference(rest.substr(0, blank));
            ASSERT_NE(owner, nullptr) << rest;
            EXPECT_TRUE(owner->role == WordRole::Command || owner->role == WordRole::Statement);
            EXPECT_TRUE(IsItemOf(entry, owner->word));
            rest = blank == std::string::npos ? "" : rest.substr(blank + 1);
        }
        if (entry.role != WordRole::Unused) {
            EXPECT_NE(std::string(entry.example), "");
        }
    }
    EXPECT_EQ(FindWordReference("opeque"), FindWordReference("OPEQUE"));
    EXPECT_EQ(FindWordReference("OPAQUE"), nullptr);
}

} // namespace
