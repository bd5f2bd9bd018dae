// A program's command line as plain records: its options and subcommands, read from the
// same CLI11 definitions the program parses. The manual page and completion writers work
// from these records alone, so they are tested without a parser.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

struct CliOption {
    std::vector<std::string> names;   // "-h", "--help"; empty for a positional argument
    std::string valueName;            // "DIR", "CONTENT_DIR"; empty for a flag
    std::string range;                // "0 to 1000000" where a range check applies
    std::vector<std::string> choices; // the words a check of set membership allows
    std::string description;
    bool required = false;
    bool help = false;          // the --help every command has
    bool printsAndEnds = false; // --help and --version: print, end, and take nothing else
};

struct CliCommand {
    std::string name;
    std::string description;
    std::vector<CliOption> options; // in the order defined, positional arguments among them
    std::vector<CliCommand> subcommands;
};

inline bool IsPositional(const CliOption& option) {
    return option.names.empty();
}
inline bool IsFlag(const CliOption& option) {
    return !IsPositional(option) && option.valueName.empty();
}

// Every option that is not hidden and every subcommand, in the order defined; the options of
// an option group (add_option_group) count as the command's own. An option or
// subcommand without a description is named in *error and the result is empty: the pages
// would have nothing to say about it.
CliCommand DescribeCommandLine(const CLI::App& app, std::string* error);

// The names of every option of a command (not of its subcommands), "--help" included.
std::vector<std::string> OptionNames(const CliCommand& command);

// A command below a program, named by the words that lead to it: "check", "layout export".
struct CliCommandPath {
    std::string words;
    const CliCommand* command = nullptr;
};
// Every command below the program at any depth, each before its own subcommands.
std::vector<CliCommandPath> CommandPaths(const CliCommand& program);
