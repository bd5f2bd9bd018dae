// What the pages are written from: CLI11's definitions read back as records.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "cli_model.h"

namespace {

struct Bound {
    std::string dir;
    std::string name;
    int count = 1;
    bool flag = false;
};

void DefineSample(CLI::App* app, Bound* bound) {
    app->name("sample");
    app->description("a sample tool");
    app->set_version_flag("--version", "sample 1");
    CLI::App* run = app->add_subcommand("run", "run a level");
    run->add_option("CONTENT_DIR", bound->dir, "content directory")->required();
    run->add_option("--level", bound->name, "level to run")->type_name("NAME");
    run->add_option("--count", bound->count, "how many")->check(CLI::Range(0, 99))->type_name("N");
    run->add_option("-o,--out", bound->name, "file to write")->required()->type_name("FILE.png");
    run->add_flag("--quiet", bound->flag, "say nothing");
    app->add_subcommand("list", "list the levels");
}

TEST(CliModelTest, OptionsAndSubcommandsAreReadInOrder) {
    Bound bound;
    CLI::App app;
    DefineSample(&app, &bound);
    std::string error;
    const CliCommand sample = DescribeCommandLine(app, &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(sample.name, "sample");
    EXPECT_EQ(sample.description, "a sample tool");
    EXPECT_EQ(OptionNames(sample), (std::vector<std::string>{"-h", "--help", "--version"}));
    EXPECT_TRUE(sample.options[0].help);
    EXPECT_TRUE(sample.options[0].printsAndEnds);
    EXPECT_FALSE(sample.options[1].help);
    EXPECT_TRUE(sample.options[1].printsAndEnds);
    ASSERT_EQ(sample.subcommands.size(), 2u);
    EXPECT_EQ(sample.subcommands[1].name, "list");

    const CliCommand& run = sample.subcommands[0];
    EXPECT_EQ(OptionNames(run), (std::vector<std::string>{"-h", "--help", "--level", "--count",
                                                          "-o", "--out", "--quiet"}));
    const std::vector<CliOption>& options = run.options;
    ASSERT_EQ(options.size(), 6u);
    EXPECT_TRUE(IsPositional(options[1]));
    EXPECT_EQ(options[1].valueName, "CONTENT_DIR");
    EXPECT_TRUE(options[1].required);
    EXPECT_EQ(options[2].valueName, "NAME");
    EXPECT_FALSE(options[2].required);
    // The validator's words after the colon are no part of the value's name.
    EXPECT_EQ(options[3].valueName, "N");
    EXPECT_EQ(options[3].range, "0 to 99");
    EXPECT_EQ(options[4].valueName, "FILE.png");
    EXPECT_TRUE(options[4].required);
    EXPECT_TRUE(IsFlag(options[5]));
    EXPECT_EQ(options[5].description, "say nothing");
}

TEST(CliModelTest, AnOptionWithoutADescriptionIsRefused) {
    bool flag = false;
    CLI::App app("a tool", "tool");
    app.add_flag("--silent", flag);
    std::string error;
    const CliCommand tool = DescribeCommandLine(app, &error);
    EXPECT_EQ(error, "tool: --silent has no description");
    EXPECT_TRUE(tool.options.empty());

    CLI::App withBareCommand("a tool", "tool");
    withBareCommand.add_subcommand("go");
    error.clear();
    DescribeCommandLine(withBareCommand, &error);
    EXPECT_EQ(error, "go has no description");
}

TEST(CliModelTest, HiddenOptionsAreLeftOut) {
    bool flag = false;
    CLI::App app("a tool", "tool");
    app.add_flag("--secret", flag, "for the tests")->group("");
    std::string error;
    EXPECT_EQ(OptionNames(DescribeCommandLine(app, &error)),
              (std::vector<std::string>{"-h", "--help"}));
}

// An option group's options are the command's own, after those it defines itself, and its
// own --help is left out; a membership check gives the words it allows.
TEST(CliModelTest, OptionGroupsAndChoicesAreRead) {
    std::string text;
    bool flag = false;
    CLI::App app("a tool", "tool");
    CLI::App* command = app.add_subcommand("show", "show a word");
    command->add_option("--form", text, "text or html")
        ->check(CLI::IsMember({"text", "html"}))
        ->type_name("FORM");
    CLI::Option_group* output = command->add_option_group("Output", "where it goes");
    output->add_option("--out", text, "file to write")->type_name("FILE");
    output->add_flag("--fast", flag, "quickly");
    command->add_flag("--last", flag, "defined last");
    std::string error;
    const CliCommand tool = DescribeCommandLine(app, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(tool.subcommands.size(), 1u);
    const CliCommand& show = tool.subcommands[0];
    EXPECT_EQ(show.name, "show");
    EXPECT_EQ(OptionNames(show),
              (std::vector<std::string>{"-h", "--help", "--form", "--last", "--out", "--fast"}));
    EXPECT_EQ(show.options[1].valueName, "FORM");
    EXPECT_EQ(show.options[1].choices, (std::vector<std::string>{"text", "html"}));
    EXPECT_TRUE(show.options[3].choices.empty());
    EXPECT_EQ(show.options[3].valueName, "FILE");
}

} // namespace
