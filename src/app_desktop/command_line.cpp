// Options parsed with CLI11. Errors are one line naming the program, never the toolkit's
// own usage text, so a script sees exactly what went wrong.
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "shell/usage_text.h"
#include "shell/version.h"

void DefineCommandLine(CLI::App* app, CommandLine* options) {
    CLI::Validator existingDirectory = CLI::ExistingDirectory;
    existingDirectory.description("");
    app->name("quarvelin");
    app->description("Quarvelin: a software-drawn world of cubes, sprites and actors.");
    app->add_option("--content", options->contentDirectory,
                    "content directory (what \"C:\" maps to) instead of the bundled tree")
        ->check(existingDirectory)
        ->type_name("DIR");
    app->add_option("--level", options->level, "definition file to run instead of \"Level01\"")
        ->type_name("NAME");
    app->add_flag("--fullscreen", options->fullScreen, "start full screen (F11 toggles)");
    app->add_flag("--warnings", options->warnings,
                  "print the level's findings to standard error while it loads");
    app->add_flag("--watch", options->watch,
                  "reload the level whenever a file under the content directory changes");
    app->add_option("--record", options->recordFile,
                    "write the input of every frame tick into FILE, a flight, when the program "
                    "ends")
        ->type_name("FILE");
    CLI::Option* replay =
        app->add_option("--replay", options->replayFile,
                        "fly the level of the flight FILE with its input instead of the mouse and "
                        "keyboard, and end where it ends")
            ->type_name("FILE");
    app->add_flag("--replay-then-live", options->replayThenLive,
                  "after the flight's last tick, go on with the mouse and keyboard")
        ->needs(replay);
    app->set_version_flag("--version", std::string("quarvelin ") + kProgramVersion);
}

CommandLineResult ParseCommandLine(int argc, const char* const* argv) {
    CommandLineResult result;
    CommandLine& options = result.options;
    CLI::App app;
    DefineCommandLine(&app, &options);
    try {
        app.parse(argc, argv);
        options.levelGiven = app.get_option("--level")->count() > 0;
    } catch (const CLI::CallForHelp& help) {
        result.exitStatus = app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        result.exitStatus = app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quarvelin: %s; run 'quarvelin --help'\n",
                     UsageMistake(error.what()).c_str());
        result.exitStatus = 2;
    }
    return result;
}
