// The program's command line:
//   quarvelin [--content DIR] [--level NAME] [--fullscreen] [--warnings] [--watch] [--help]
//             [--version]
// Read before any window opens; the desktop toolkit is given none of it.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    std::string contentDirectory; // empty: the bundled tree beside the executable
    std::string level = "Level01";
    bool fullScreen = false;
    bool warnings = false;
    bool watch = false; // reload whenever a file under the content directory changes
};

// The options, or the exit status when the program should end at once: 0 after --help or
// --version (printed on standard output), 2 after a one-line error on standard error.
struct CommandLineResult {
    CommandLine options;
    std::optional<int> exitStatus;
};
CommandLineResult ParseCommandLine(int argc, const char* const* argv);
