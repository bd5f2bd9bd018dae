// The bash completion's description of the command lines: which words each command takes
// and what kind of value each option and argument wants.
#include <gtest/gtest.h>

#include "completion_script.h"

namespace {

CliOption Option(std::vector<std::string> names, std::string value) {
    CliOption option;
    option.names = std::move(names);
    option.valueName = std::move(value);
    option.description = "something";
    return option;
}

TEST(CompletionScriptTest, ValueKindsComeFromTheValueNames) {
    const struct {
        CliOption option;
        const char* kind;
    } cases[] = {
        {Option({"--content"}, "DIR"), "content"},
        {Option({}, "CONTENT_DIR"), "content"},
        {Option({}, "DIR"), "directory"},
        {Option({"--level"}, "NAME"), "level"},
        {Option({"--out"}, "FILE.png"), "png"},
        {Option({}, "OUT.png"), "png"},
        {Option({}, "IN.pcx"), "pcx"},
        {Option({"--palette"}, "PCX"), "pcx"},
        {Option({"--out"}, "SHEET.PCX"), "pcx"},
        {Option({"--animation"}, "OUT.webp"), "webp"},
        {Option({"--flight"}, "FILE"), "file"},
        {Option({"--record"}, "RECORDING_FILE"), "file"},
        {Option({}, "OUT.my-kind"), "file"},
        {Option({}, "IN.level"), "file"},
        {Option({"--out-dir"}, "DIR"), "directory"},
        {Option({"--ticks"}, "N"), "none"},
        {Option({"--mouse-offset"}, "DX,DY"), "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option.valueName);
        EXPECT_EQ(ValueKind(c.option), c.kind);
    }

    CliOption form = Option({"--form"}, "FORM");
    form.choices = {"text", "markdown", "html"};
    EXPECT_EQ(ValueKind(form), "words:text,markdown,html");
    form.choices.push_back("two words");
    EXPECT_EQ(ValueKind(form), "none");
}

CliCommand Tool() {
    CliOption help = Option({"-h", "--help"}, "");
    CliCommand check{
        "check", "check", {help, Option({}, "CONTENT_DIR"), Option({"--level"}, "NAME")}, {}};
    CliCommand convert{"convert",
                       "convert",
                       {help, Option({}, "IN.pcx"), Option({}, "OUT.png"), Option({"--fast"}, "")},
                       {}};
    CliCommand exportText{"export", "export", {help, Option({}, "CONTENT_DIR")}, {}};
    CliCommand layout{"layout", "layout", {help}, {exportText}};
    return CliCommand{
        "tool", "a tool", {help, Option({"--version"}, "")}, {check, convert, layout}};
}

TEST(CompletionScriptTest, EachCommandLineIsOneCase) {
    std::string error;
    const std::string script =
        WriteBashCompletion({Tool()}, "# before\n# @COMMAND_LINES@\n# after\n", &error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(script, "# before\n"
                      "# Written from the programs' option definitions.\n"
                      "_quarvelin_command_line() {\n"
                      "    subcommands= options= valued= arguments=\n"
                      "    case \"$1\" in\n"
                      "    tool/)\n"
                      "        subcommands='check convert layout'\n"
                      "        options='-h --help --version'\n"
                      "        ;;\n"
                      "    tool/check)\n"
                      "        options='-h --help --level'\n"
                      "        valued='--level=level'\n"
                      "        arguments='content'\n"
                      "        ;;\n"
                      "    tool/convert)\n"
                      "        options='-h --help --fast'\n"
                      "        arguments='pcx png'\n"
                      "        ;;\n"
                      "    tool/layout)\n"
                      "        subcommands='export'\n"
                      "        options='-h --help'\n"
                      "        ;;\n"
                      "    tool/layout/export)\n"
                      "        options='-h --help'\n"
                      "        arguments='content'\n"
                      "        ;;\n"
                      "    esac\n"
                      "}\n"
                      "# after\n");
}

TEST(CompletionScriptTest, ATemplateNeedsOneMarkerAndNamesNeedNoQuoting) {
    std::string error;
    EXPECT_EQ(WriteBashCompletion({Tool()}, "# no marker\n", &error), "");
    EXPECT_EQ(error, "the script needs one line \"# @COMMAND_LINES@\", not 0");

    CliCommand quoted = Tool();
    quoted.subcommands[0].options.push_back(Option({"--it's"}, ""));
    error.clear();
    EXPECT_EQ(WriteBashCompletion({quoted}, "# @COMMAND_LINES@\n", &error), "");
    EXPECT_EQ(error, "check: \"--it's\" would need quoting in the shell");
}

} // namespace
