// The language's reference: every word the keyword table starts with (the 70 fixed words and
// the 7 commands), what it takes, what it does and an example. One table drives the
// level-author tool's keyword list, the help page and the language document, and tells the
// findings which items a block takes; a test keeps it equal to the keyword table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class WordRole : uint8_t {
    Operator,    // between operands of an expression
    Punctuation, // braces, the comma
    Statement,   // opens a statement the language itself runs
    Command,     // opens a block whose handler makes an object
    Item,        // opens an item inside a block
    Value,       // a named number for expressions
    Unused,      // kept in the table, read by no block
};

struct WordReference {
    const char* word; // as the keyword table holds it
    WordRole role;
    int32_t value;       // the keyword's value in expressions
    const char* usedIn;  // the commands and statements it is an item of, blank-separated
    const char* takes;   // what is written after it
    const char* does;    // one or two sentences
    const char* example; // lines separated by '\n'; "" for none
};

// In keyword id order: the fixed words (ids 0 to 69), then the commands as start-up
// registers them (ids 70 to 76).
std::span<const WordReference> LanguageReference();

// The entry of a word, matched without regard to case; null for a word the language does
// not have.
const WordReference* FindWordReference(std::string_view word);

// Whether the entry is an item of the command or statement (PRINT, NEWTEXTURE, ...).
bool IsItemOf(const WordReference& entry, std::string_view command);

// Blank-separated words as a list in prose: "DEFINE PRINT" as "DEFINE and PRINT", three
// as "A, B and C".
std::string ListedWords(std::string_view words);

// "operator", "punctuation", "statement", "command", "item", "value", "unused".
const char* WordRoleName(WordRole role);
