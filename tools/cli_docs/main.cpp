// quarvelin-cli-docs: the manual pages and the shell completions, written at build time from
// the option definitions the two programs parse, so that neither can drift from them.
//   quarvelin-cli-docs man PROGRAM TEMPLATE DATE OUT   PROGRAM: quarvelin or quarvelin-level
//   quarvelin-cli-docs bash|zsh TEMPLATE OUT   the shell's script: its template with the
//                                              command lines written in (one shell function
//                                              that both shells read alike)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "cli_model.h"
#include "completion_script.h"
#include "level_command_line.h"
#include "man_page.h"
#include "shell/version.h"

namespace {

bool Describe(const std::string& program, CliCommand* command, std::string* error) {
    CommandLine programOptions;
    LevelOptions levelOptions;
    CLI::App app;
    if (program == "quarvelin") {
        DefineCommandLine(&app, &programOptions);
    } else if (program == "quarvelin-level") {
        DefineLevelCommandLine(&app, &levelOptions);
    } else {
        *error = "no program called \"" + program + "\"";
        return false;
    }
    *command = DescribeCommandLine(app, error);
    return error->empty();
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    *text = all.str();
    return static_cast<bool>(in);
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "quarvelin-cli-docs: %s\n", what.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool man = mode == "man" && argc == 6;
    const bool bash = (mode == "bash" || mode == "zsh") && argc == 4;
    if (!man && !bash) {
        std::fprintf(stderr, "usage: quarvelin-cli-docs man PROGRAM TEMPLATE DATE OUT\n"
                             "       quarvelin-cli-docs bash|zsh TEMPLATE OUT\n");
        return 2;
    }
    const std::string templatePath = argv[man ? 3 : 2];
    const std::string outPath = argv[man ? 5 : 3];
    std::string text;
    if (!ReadFile(templatePath, &text))
        return Fail("cannot read " + templatePath);

    std::string error;
    std::string written;
    if (man) {
        CliCommand program;
        if (!Describe(argv[2], &program, &error))
            return Fail(error);
        written = WriteManPage(program, text, ManPageFields{kProgramVersion, argv[4]}, &error);
    } else {
        CliCommand programs[2];
        if (!Describe("quarvelin", &programs[0], &error) ||
            !Describe("quarvelin-level", &programs[1], &error))
            return Fail(error);
        written = WriteBashCompletion({programs[0], programs[1]}, text, &error);
    }
    if (written.empty())
        return Fail(templatePath + ": " + error);
    if (!WriteFile(outPath, written))
        return Fail("cannot write " + outPath);
    return 0;
}
