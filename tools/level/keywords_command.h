// quarvelin-level keywords: the language reference (deflang/language_reference.h) as plain
// text, as the Markdown of docs/language.md, or as the help page language.html.
#pragma once

#include <cstdio>
#include <string>

enum class ReferenceForm { Text, Markdown, Html };

// The whole reference in that form.
std::string LanguageReferenceText(ReferenceForm form);

// Prints the whole reference, or one word's entry; 1, with the nearest word when there is
// one, for a word the language does not have.
int RunKeywords(const std::string& word, ReferenceForm form, FILE* out, FILE* err);
