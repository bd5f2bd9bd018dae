// Fills a page's markers from the command's records. Descriptions are phrases in the help
// text; on the page each becomes a sentence.
#include "man_page.h"

#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

const std::string kMarkerStart = ".\\\" @";

// A code point from the UTF-8 sequence at text[*at], moving *at past it; a byte that starts
// no sequence stands for itself.
unsigned ReadCodePoint(const std::string& text, size_t* at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned first = byte(*at);
    int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    if (*at + extra >= text.size())
        extra = 0;
    unsigned code = extra == 0 ? first : first & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
        code = (code << 6) | (byte(*at + i) & 0x3F);
    *at += extra + 1;
    return code;
}

bool StartsWord(const std::string& text, size_t at) {
    if (at == 0)
        return true;
    const char before = text[at - 1];
    return before == ' ' || before == '(' || before == '[' || before == '"' || before == '-' ||
           before == '|';
}

// An option's or command's name: every dash a minus sign, so that the name is neither
// hyphenated nor copied out of the page with a typographic hyphen.
std::string RoffName(const std::string& name) {
    std::string out;
    for (char c : RoffText(name))
        out += c == '-' && (out.empty() || out.back() != '\\') ? "\\-" : std::string(1, c);
    return out;
}

std::string Bold(const std::string& name) {
    return "\\fB" + RoffName(name) + "\\fR";
}

std::string Italic(const std::string& text) {
    return "\\fI" + RoffText(text) + "\\fR";
}

// "content directory" becomes "Content directory.", with the range and the need added.
std::string Sentence(const CliOption& option) {
    std::string text = option.description;
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (!option.range.empty())
        text += "; " + option.valueName + " is from " + option.range;
    if (option.required && !IsPositional(option))
        text += " (required)";
    if (text.back() != '.')
        text += '.';
    return RoffText(text);
}

std::string Sentence(const std::string& description) {
    CliOption option;
    option.description = description;
    return Sentence(option);
}

// The option's tag: "-h, --help", "--level NAME" or "CONTENT_DIR".
std::string Tag(const CliOption& option) {
    if (IsPositional(option))
        return Italic(option.valueName);
    std::string tag;
    for (const std::string& name : option.names)
        tag += (tag.empty() ? "" : ", ") + Bold(name);
    if (!option.valueName.empty())
        tag += " " + Italic(option.valueName);
    return tag;
}

// One usage line: .SY with the command, then each argument and option as the synopsis
// macros mark them (brackets for what may be left out).
std::string Usage(const std::string& commandLine, const CliCommand& command) {
    std::string out = ".SY \"" + RoffName(commandLine) + "\"\n";
    for (const CliOption& option : command.options) {
        if (option.printsAndEnds)
            continue;
        if (IsPositional(option)) {
            out += option.required ? ".I " + RoffText(option.valueName) + "\n"
                                   : ".RI [ " + RoffText(option.valueName) + " ]\n";
        } else if (option.required) {
            // One word for the line breaker, as .OP makes of the options left out.
            out += Bold(option.names.back());
            if (!option.valueName.empty())
                out += "\\~" + Italic(option.valueName);
            out += "\n";
        } else {
            out += ".OP " + RoffName(option.names.back());
            if (!option.valueName.empty())
                out += " " + RoffText(option.valueName);
            out += "\n";
        }
    }
    return out + ".YS\n";
}

// A command with a section of its own: one that is run (it has no subcommands) or that takes
// options of its own besides --help. A command that only groups others has none.
bool Documented(const CliCommand& command) {
    if (command.subcommands.empty())
        return true;
    for (const CliOption& option : command.options) {
        if (!option.help)
            return true;
    }
    return false;
}

std::vector<CliCommandPath> DocumentedCommands(const CliCommand& program) {
    std::vector<CliCommandPath> documented;
    for (const CliCommandPath& path : CommandPaths(program)) {
        if (Documented(*path.command))
            documented.push_back(path);
    }
    return documented;
}

std::string Synopsis(const CliCommand& program) {
    std::string out;
    const std::vector<CliCommandPath> commands = DocumentedCommands(program);
    for (const CliCommandPath& path : commands)
        out += Usage(program.name + " " + path.words, *path.command);
    if (commands.empty())
        out += Usage(program.name, program);
    std::string own;
    for (const CliOption& option : program.options) {
        if (option.printsAndEnds)
            own += (own.empty() ? "" : " | ") + Bold(option.names.back());
    }
    if (!own.empty())
        out += ".SY " + RoffName(program.name) + "\n" + own + "\n.YS\n";
    return out;
}

std::string OptionList(const CliCommand& command, bool withHelp) {
    std::string out;
    for (const CliOption& option : command.options) {
        if (option.help && !withHelp)
            continue;
        out += ".TP\n" + Tag(option) + "\n" + Sentence(option) + "\n";
    }
    return out;
}

std::string CommandHeading(const CliCommand& program, const CliCommandPath& path) {
    return ".SS " + RoffName(path.words) + "\n" +
           Usage(program.name + " " + path.words, *path.command) + ".PP\n" +
           Sentence(path.command->description) + "\n";
}

const std::string kOtherCommands = "OTHER COMMANDS";

// What each marker of the program stands for; each may be used once. A command whose two
// markers the page leaves out is written in full at OTHER COMMANDS, so that a command added
// to the program is on its page before anyone writes prose for it.
std::map<std::string, std::string>
MarkerTexts(const CliCommand& program, const std::set<std::string>& inPage, std::string* error) {
    std::map<std::string, std::string> texts;
    texts["SYNOPSIS"] = Synopsis(program);
    texts["OPTIONS"] = OptionList(program, true);
    std::string others;
    for (const CliCommandPath& path : DocumentedCommands(program)) {
        const std::string heading = "COMMAND " + path.words;
        const std::string options = "OPTIONS " + path.words;
        if (inPage.count(heading) != inPage.count(options)) {
            *error = "the page has \"" + (inPage.count(heading) ? heading : options) +
                     "\" without \"" + (inPage.count(heading) ? options : heading) + "\"";
            return {};
        }
        if (inPage.count(heading) == 0) {
            others += CommandHeading(program, path) + OptionList(*path.command, false);
            continue;
        }
        texts[heading] = CommandHeading(program, path);
        texts[options] = OptionList(*path.command, false);
    }
    if (!others.empty() || (!program.subcommands.empty() && inPage.count(kOtherCommands)))
        texts[kOtherCommands] = others;
    return texts;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string RoffText(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (static_cast<unsigned char>(c) >= 0x80) {
            char code[16];
            std::snprintf(code, sizeof code, "\\[u%04X]", ReadCodePoint(text, &at));
            out += code;
            continue;
        }
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && StartsWord(text, at))
            out += "\\-";
        else if ((c == '.' || c == '\'') && at == 0)
            out += "\\&" + std::string(1, c);
        else
            out += c;
        ++at;
    }
    return out;
}

std::string WriteManPage(const CliCommand& program, const std::string& pageTemplate,
                         const ManPageFields& fields, std::string* error) {
    // The marker of each line ("" for a line of the page's own).
    std::vector<std::string> lines;
    std::vector<std::string> markers;
    std::set<std::string> inPage;
    std::istringstream in(pageTemplate);
    for (std::string line; std::getline(in, line);) {
        const bool marker = line.rfind(kMarkerStart, 0) == 0 && line.size() > kMarkerStart.size() &&
                            line.back() == '@';
        markers.push_back(
            marker ? line.substr(kMarkerStart.size(), line.size() - kMarkerStart.size() - 1) : "");
        lines.push_back(line);
        if (marker)
            inPage.insert(markers.back());
    }
    std::map<std::string, std::string> texts = MarkerTexts(program, inPage, error);
    if (texts.empty())
        return "";
    std::map<std::string, int> uses;
    std::string page;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& marker = markers[i];
        if (marker.empty()) {
            page += ReplaceAll(ReplaceAll(lines[i], "@VERSION@", fields.version), "@DATE@",
                               fields.date) +
                    "\n";
            continue;
        }
        const std::string number = std::to_string(i + 1);
        const auto text = texts.find(marker);
        if (text == texts.end()) {
            *error =
                "line " + number + ": " + program.name + " has nothing called \"" + marker + "\"";
            return "";
        }
        if (uses[marker]++ > 0) {
            *error = "line " + number + ": \"" + marker + "\" is used twice";
            return "";
        }
        page += text->second;
    }
    for (const auto& [marker, text] : texts) {
        if (uses[marker] == 0) {
            *error = "the page has no \"" + marker + "\"";
            return "";
        }
    }
    return page;
}
