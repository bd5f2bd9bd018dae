// Writes _quarvelin_command_line PATH, which sets four shell variables for the command that
// PATH names ("quarvelin-level/", "quarvelin-level/render", "quarvelin-level/layout/export"):
// subcommands, options, valued (OPTION=KIND words) and arguments (KIND words in order).
#include "completion_script.h"

#include <algorithm>
#include <sstream>

namespace {

const std::string kMarker = "# @COMMAND_LINES@";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Names go into single-quoted words and case patterns unquoted.
bool PlainWord(const std::string& word) {
    for (char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return !word.empty();
}

std::string Join(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

bool WriteCase(const std::string& pattern, const CliCommand& command, std::string* out,
               std::string* error) {
    std::vector<std::string> subcommands;
    std::vector<std::string> valued;
    std::vector<std::string> arguments;
    for (const CliCommand& sub : command.subcommands)
        subcommands.push_back(sub.name);
    for (const CliOption& option : command.options) {
        if (IsPositional(option))
            arguments.push_back(ValueKind(option));
        else if (!IsFlag(option))
            for (const std::string& name : option.names)
                valued.push_back(name + "=" + ValueKind(option));
    }
    std::vector<std::string> options = OptionNames(command);
    for (const auto* list : {&subcommands, &options}) {
        for (const std::string& word : *list) {
            if (!PlainWord(word)) {
                *error = command.name + ": \"" + word + "\" would need quoting in the shell";
                return false;
            }
        }
    }
    *out += "    " + pattern + ")\n";
    const struct {
        const char* name;
        const std::vector<std::string>& words;
    } variables[] = {{"subcommands", subcommands},
                     {"options", options},
                     {"valued", valued},
                     {"arguments", arguments}};
    for (const auto& variable : variables) {
        if (!variable.words.empty())
            *out += std::string("        ") + variable.name + "='" + Join(variable.words) + "'\n";
    }
    *out += "        ;;\n";
    return true;
}

std::string CommandLinesFunction(const std::vector<CliCommand>& programs, std::string* error) {
    std::string out = "# Written from the programs' option definitions.\n"
                      "_quarvelin_command_line() {\n"
                      "    subcommands= options= valued= arguments=\n"
                      "    case \"$1\" in\n";
    for (const CliCommand& program : programs) {
        if (!PlainWord(program.name)) {
            *error = "\"" + program.name + "\" would need quoting in the shell";
            return "";
        }
        if (!WriteCase(program.name + "/", program, &out, error))
            return "";
        for (const CliCommandPath& path : CommandPaths(program)) {
            std::string pattern = program.name + "/" + path.words;
            std::replace(pattern.begin(), pattern.end(), ' ', '/');
            if (!WriteCase(pattern, *path.command, &out, error))
                return "";
        }
    }
    return out + "    esac\n}\n";
}

} // namespace

std::string ValueKind(const CliOption& option) {
    const std::string& value = option.valueName;
    const bool content =
        value == "CONTENT_DIR" || (!option.names.empty() && option.names.back() == "--content");
    if (content)
        return "content";
    if (!option.choices.empty()) {
        std::string words = "words:";
        for (const std::string& choice : option.choices) {
            if (!PlainWord(choice))
                return "none";
            words += (words.back() == ':' ? "" : ",") + choice;
        }
        return words;
    }
    if (EndsWith(value, "DIR"))
        return "directory";
    if (value == "NAME")
        return "level";
    if (value == "PCX")
        return "pcx";
    if (EndsWith(value, "FILE"))
        return "file";
    // "FILE.png", "OUT.webp": files of that extension.
    const size_t dot = value.rfind('.');
    if (dot == std::string::npos || dot + 1 == value.size())
        return "none";
    std::string extension;
    for (char c : value.substr(dot + 1)) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return "file";
        extension += c;
    }
    // The kinds above are words of the script's own.
    for (const char* kind : {"content", "directory", "level", "file", "none"}) {
        if (extension == kind)
            return "file";
    }
    return extension;
}

std::string WriteBashCompletion(const std::vector<CliCommand>& programs,
                                const std::string& scriptTemplate, std::string* error) {
    std::istringstream lines(scriptTemplate);
    std::string line;
    std::string script;
    int markers = 0;
    while (std::getline(lines, line)) {
        if (line != kMarker) {
            script += line + "\n";
            continue;
        }
        ++markers;
        const std::string function = CommandLinesFunction(programs, error);
        if (function.empty())
            return "";
        script += function;
    }
    if (markers != 1) {
        *error = "the script needs one line \"" + kMarker + "\", not " + std::to_string(markers);
        return "";
    }
    return script;
}
