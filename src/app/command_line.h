// The program's command line:
//   quarvelin [--content DIR] [--level NAME] [--fullscreen] [--warnings] [--watch]
//             [--record FILE] [--replay FILE [--replay-then-live]] [--help] [--version]
// Read before any window opens; the desktop toolkit is given none of it. The parser is the
// desktop program's (app_desktop/command_line.cpp, on CLI11); the page gives no command line.
#pragma once

#include <optional>
#include <string>

struct CommandLine {
    std::string contentDirectory; // empty: the bundled tree beside the executable
    std::string level = "Level01";
    bool levelGiven = false; // --level was on the command line
    bool fullScreen = false;
    bool warnings = false;
    std::string recordFile; // empty: no recording
    std::string replayFile; // empty: the mouse and keyboard fly the camera
    bool replayThenLive = false;
    bool watch = false; // reload whenever a file under the content directory changes
};

// The options, or the exit status when the program should end at once: 0 after --help or
// --version (printed on standard output), 2 after a one-line error on standard error that
// ends by pointing at --help.
struct CommandLineResult {
    CommandLine options;
    std::optional<int> exitStatus;
};
CommandLineResult ParseCommandLine(int argc, const char* const* argv);

namespace CLI {
class App;
}
// The options' definitions, each bound to its field of *options: what the parser reads, and
// what the manual page and the shell completions are written from.
void DefineCommandLine(CLI::App* app, CommandLine* options);
