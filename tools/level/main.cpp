// quarvelin-level: the level author's tool. One executable with subcommands, each with
// --help; bad usage is one line on standard error and exit status 2.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "image_convert.h"
#include "level_bench.h"
#include "level_check.h"
#include "level_command_line.h"
#include "level_render.h"
#include "new_level.h"
#include "shell/headless_level.h"
#include "web_page.h"

namespace {

constexpr int kBadUsage = 2;

bool IsSubcommand(CLI::App& app, const std::string& word) {
    const std::vector<CLI::App*> commands = app.get_subcommands({});
    return std::any_of(commands.begin(), commands.end(),
                       [&](const CLI::App* command) { return command->check_name(word); });
}

} // namespace

int main(int argc, char** argv) {
    LevelOptions options;
    CLI::App app;
    const LevelCommands commands = DefineLevelCommandLine(&app, &options);

    // A word that names no subcommand is said as such, not as a subcommand missing.
    if (argc > 1 && argv[1][0] != '-' && !IsSubcommand(app, argv[1])) {
        std::fprintf(stderr,
                     "quarvelin-level: unknown subcommand \"%s\" (check, render, bench, pcx2png, "
                     "png2pcx, web or new)\n",
                     argv[1]);
        return kBadUsage;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "quarvelin-level: %s\n", error.what());
        return kBadUsage;
    }

    const std::string content =
        options.content.empty() ? "" : std::filesystem::absolute(options.content).string();
    if (commands.check->parsed())
        return RunCheck(content, options.level, stdout);
    if (commands.render->parsed()) {
        if (const std::string problem = RenderUsageProblem(commands.render, options.render);
            !problem.empty()) {
            std::fprintf(stderr, "quarvelin-level: %s\n", problem.c_str());
            return kBadUsage;
        }
        options.render.contentDirectory = content;
        options.render.level = options.level;
        options.render.levelGiven = commands.renderLevel->count() > 0;
        options.render.ticksGiven = commands.renderTicks->count() > 0;
        ReadMouseOffset(options.mouseOffset, &options.render.mouseDx, &options.render.mouseDy);
        return RunRender(options.render, stderr);
    }
    if (commands.bench->parsed()) {
        options.bench.contentDirectory = content;
        options.bench.level = options.level;
        options.bench.levelGiven = commands.benchLevel->count() > 0;
        return RunBench(options.bench, stdout, stderr);
    }
    if (commands.pcx2png->parsed())
        return RunPcxToPng(options.in, options.out, options.palette, stderr);
    if (commands.png2pcx->parsed())
        return RunPngToPcx(options.in, options.out, options.palette, options.transparentCorner,
                           stderr);
    if (commands.web->parsed())
        return RunWebPage(WebPageRequest{content, options.level, options.out}, WebModuleDirectory(),
                          stdout, stderr);
    return RunNewLevel(options.directory, stderr);
}
