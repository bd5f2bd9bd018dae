// Every form is made from the one table, grouped by what a word does, so a word added to
// the table reaches the tool, the help page and the document at once.
#include "keywords_command.h"

#include <string_view>
#include <vector>

#include "deflang/language_reference.h"
#include "findings/suggestions.h"

namespace {

struct Group {
    WordRole role;
    const char* title;
    const char* anchor;
    const char* about;
};

constexpr Group kGroups[] = {
    {WordRole::Statement, "Statements", "statements",
     "Words that open a statement the language runs itself."},
    {WordRole::Command, "Commands", "commands",
     "Words that open a block whose items make one object. A name after the command stands "
     "for the object in every later statement."},
    {WordRole::Item, "Items", "items",
     "Words that open an item inside a block; each belongs to the commands named. An item "
     "whose value is an expression runs to the end of its line."},
    {WordRole::Value, "Named values", "values",
     "Words that stand for a number in expressions: render flags, move types, cube sides and "
     "sprite orientations."},
    {WordRole::Operator, "Operators", "operators",
     "Expressions run from left to right with no precedence."},
    {WordRole::Punctuation, "Punctuation", "punctuation", ""},
    {WordRole::Unused, "Words kept but not read", "unused",
     "The keyword table holds these words, so no name can take them, but no block reads them."},
};

constexpr char kIntroduction[] =
    "Every word of the definition language: what it takes, what it does, and an example. "
    "Keywords are matched without regard to letter case. quarvelin-level keywords prints "
    "this reference, or one word's entry (quarvelin-level keywords SCALEZ).";

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else
            escaped += c;
    }
    return escaped;
}

// The facts of an entry besides what it does, as "label", "text" pairs.
std::vector<std::pair<std::string, std::string>> Facts(const WordReference& entry) {
    std::vector<std::pair<std::string, std::string>> facts;
    if (entry.usedIn[0] != 0)
        facts.emplace_back("item of", ListedWords(entry.usedIn));
    if (entry.takes[0] != 0)
        facts.emplace_back("takes", entry.takes);
    if (entry.role == WordRole::Value)
        facts.emplace_back("value", std::to_string(entry.value));
    return facts;
}

std::string Indented(std::string_view text, const std::string& indent) {
    std::string indented = indent;
    for (const char c : text) {
        indented += c;
        if (c == '\n')
            indented += indent;
    }
    return indented + "\n";
}

// The words of the text in lines of at most 88 characters, each line behind the indent.
std::string Wrapped(std::string_view text, const std::string& indent) {
    constexpr size_t kWidth = 88;
    std::string wrapped;
    std::string line = indent;
    while (!text.empty()) {
        const size_t blank = text.find(' ');
        const std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        if (line.size() > indent.size() && line.size() + 1 + word.size() > kWidth) {
            wrapped += line + "\n";
            line = indent;
        }
        line += std::string(line.size() > indent.size() ? " " : "") + std::string(word);
    }
    return wrapped + line + "\n";
}

std::string TextEntry(const WordReference& entry) {
    std::string text = std::string(entry.word) + " (" + WordRoleName(entry.role) + ")\n";
    for (const auto& [label, fact] : Facts(entry))
        text += Wrapped(label + ": " + fact, "  ");
    text += Wrapped(entry.does, "  ");
    if (entry.example[0] != 0)
        text += "  example:\n" + Indented(entry.example, "    ");
    return text;
}

std::string MarkdownEntry(const WordReference& entry) {
    std::string text = "### `" + std::string(entry.word) + "`\n\n";
    for (const auto& [label, fact] : Facts(entry))
        text += "- " + std::string(1, char(label[0] - 'a' + 'A')) + label.substr(1) + ": " + fact +
                "\n";
    if (!Facts(entry).empty())
        text += "\n";
    text += std::string(entry.does) + "\n\n";
    if (entry.example[0] != 0)
        text += "```\n" + std::string(entry.example) + "\n```\n\n";
    return text;
}

// Anchors: the word itself where it is a word, its place in the table for a sign.
std::string Anchor(const WordReference& entry) {
    const std::string_view word = entry.word;
    const bool letters = !word.empty() && ((word[0] >= 'A' && word[0] <= 'Z'));
    if (letters)
        return word.data();
    return "sign-" + std::to_string(&entry - LanguageReference().data());
}

std::string HtmlEntry(const WordReference& entry) {
    std::string text =
        "<h3><a name=\"" + Anchor(entry) + "\"></a><tt>" + Escaped(entry.word) + "</tt></h3>\n";
    const auto facts = Facts(entry);
    if (!facts.empty()) {
        text += "<p>";
        for (size_t i = 0; i < facts.size(); ++i)
            text += std::string(i == 0 ? "" : "<br>\n") + "<i>" + facts[i].first + ":</i> " +
                    Escaped(facts[i].second);
        text += "</p>\n";
    }
    text += "<p>" + Escaped(entry.does) + "</p>\n";
    if (entry.example[0] != 0)
        text += "<pre>\n" + Escaped(entry.example) + "\n</pre>\n";
    return text;
}

std::string Entry(const WordReference& entry, ReferenceForm form) {
    switch (form) {
    case ReferenceForm::Markdown:
        return MarkdownEntry(entry);
    case ReferenceForm::Html:
        return HtmlEntry(entry);
    case ReferenceForm::Text:
        break;
    }
    return TextEntry(entry);
}

std::string GroupHeading(const Group& group, ReferenceForm form) {
    const std::string about = group.about;
    switch (form) {
    case ReferenceForm::Markdown:
        return "## " + std::string(group.title) + "\n\n" + (about.empty() ? "" : about + "\n\n");
    case ReferenceForm::Html:
        return "<h2><a name=\"" + std::string(group.anchor) + "\"></a>" + group.title + "</h2>\n" +
               (about.empty() ? "" : "<p>" + Escaped(about) + "</p>\n");
    case ReferenceForm::Text:
        break;
    }
    return "\n" + std::string(group.title) + "\n" + (about.empty() ? "" : Wrapped(about, "")) +
           "\n";
}

} // namespace

std::string LanguageReferenceText(ReferenceForm form) {
    std::string text;
    if (form == ReferenceForm::Markdown)
        text = "# The definition language\n\n" + std::string(kIntroduction) +
               " This page is written by quarvelin-level keywords --form markdown from the "
               "table in src/deflang/language_reference.cpp (make language).\n\n";
    else if (form == ReferenceForm::Html)
        text = "<html>\n<head><title>Quarvelin Help: The definition language</title></head>\n"
               "<body>\n<h1>The definition language</h1>\n<p>" +
               Escaped(kIntroduction) + "</p>\n<ul>\n";
    else
        text = Wrapped(kIntroduction, "");
    if (form == ReferenceForm::Html) {
        for (const Group& group : kGroups)
            text +=
                "<li><a href=\"#" + std::string(group.anchor) + "\">" + group.title + "</a></li>\n";
        text += "</ul>\n";
    }
    for (const Group& group : kGroups) {
        text += GroupHeading(group, form);
        for (const WordReference& entry : LanguageReference()) {
            if (entry.role == group.role)
                text += Entry(entry, form) + (form == ReferenceForm::Text ? "\n" : "");
        }
    }
    if (form == ReferenceForm::Html)
        text += "<p><a href=\"levels.html\">How a level is made</a> | <a "
                "href=\"contents.html\">Back to the contents</a></p>\n</body>\n</html>\n";
    return text;
}

int RunKeywords(const std::string& word, ReferenceForm form, FILE* out, FILE* err) {
    if (word.empty()) {
        std::fputs(LanguageReferenceText(form).c_str(), out);
        return 0;
    }
    const WordReference* entry = FindWordReference(word);
    if (entry == nullptr) {
        NearestWord nearest(word);
        for (const WordReference& known : LanguageReference())
            nearest.Consider(known.word);
        std::fprintf(
            err, "quarvelin-level: \"%s\" is no word of the definition language%s\n", word.c_str(),
            nearest.Best().empty() ? " ('quarvelin-level keywords' lists them all)"
                                   : ("; did you mean \"" + nearest.Best() + "\"?").c_str());
        return 1;
    }
    std::fputs(Entry(*entry, form).c_str(), out);
    return 0;
}
