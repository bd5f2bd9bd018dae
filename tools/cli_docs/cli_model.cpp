// Reads CLI11's definitions: names, the value's name as the help text shows it (without the
// validator's own words, which CLI11 appends after a colon), a range check's bounds and a
// membership check's words.
#include "cli_model.h"

#include <CLI/CLI.hpp>

#include <regex>
#include <sstream>

namespace {

// "N:INT in [0 - 1000000]" is the value name "N" and the range "0 to 1000000".
void ReadTypeName(const std::string& typeName, CliOption* option) {
    const size_t colon = typeName.find(':');
    option->valueName = typeName.substr(0, colon);
    if (colon == std::string::npos)
        return;
    static const std::regex kRange(R"(\[(-?[0-9.]+) - (-?[0-9.]+)\])");
    std::smatch match;
    const std::string checks = typeName.substr(colon + 1);
    if (std::regex_search(checks, match, kRange))
        option->range = match[1].str() + " to " + match[2].str();
    // "FORM:{text,markdown,html}"
    static const std::regex kSet(R"(\{([^{}]*)\})");
    if (std::regex_search(checks, match, kSet)) {
        std::stringstream words(match[1].str());
        for (std::string word; std::getline(words, word, ',');)
            option->choices.push_back(word);
    }
}

bool DescribeOption(const CLI::App& app, const CLI::Option& definition, CliOption* option,
                    std::string* error) {
    option->description = definition.get_description();
    option->required = definition.get_required();
    option->help = &definition == app.get_help_ptr();
    // CLI11 keeps the version flag without a getter; set_version_flag names it --version.
    option->printsAndEnds = option->help || definition.check_lname("version");
    if (definition.nonpositional()) {
        for (const std::string& name : definition.get_snames())
            option->names.push_back("-" + name);
        for (const std::string& name : definition.get_lnames())
            option->names.push_back("--" + name);
        if (definition.get_type_size_max() > 0)
            ReadTypeName(definition.get_type_name(), option);
    } else {
        option->valueName = definition.get_name();
    }
    if (option->description.empty()) {
        *error = app.get_name() + ": " + definition.get_name() + " has no description";
        return false;
    }
    return true;
}

// The options that `from` defines, for the command `app`: its own, or an option group's
// (whose own --help is never shown).
bool AddOptions(const CLI::App& app, const CLI::App& from, CliCommand* command,
                std::string* error) {
    for (const CLI::Option* definition : from.get_options()) {
        if (definition->get_group().empty())
            continue; // hidden
        if (&from != &app && definition == from.get_help_ptr())
            continue;
        CliOption option;
        if (!DescribeOption(app, *definition, &option, error))
            return false;
        command->options.push_back(option);
    }
    return true;
}

} // namespace

CliCommand DescribeCommandLine(const CLI::App& app, std::string* error) {
    CliCommand command;
    command.name = app.get_name();
    command.description = app.get_description();
    if (command.description.empty()) {
        *error = command.name + " has no description";
        return {};
    }
    if (!AddOptions(app, app, &command, error))
        return {};
    const auto all = [](const CLI::App*) { return true; };
    for (const CLI::App* subcommand : app.get_subcommands(all)) {
        // An option group is a nameless subcommand to CLI11, and its options the command's.
        if (subcommand->get_name().empty()) {
            if (!AddOptions(app, *subcommand, &command, error))
                return {};
            continue;
        }
        command.subcommands.push_back(DescribeCommandLine(*subcommand, error));
        if (!error->empty())
            return {};
    }
    return command;
}

std::vector<std::string> OptionNames(const CliCommand& command) {
    std::vector<std::string> names;
    for (const CliOption& option : command.options)
        names.insert(names.end(), option.names.begin(), option.names.end());
    return names;
}

namespace {

void AddPaths(const CliCommand& command, const std::string& words,
              std::vector<CliCommandPath>* paths) {
    for (const CliCommand& sub : command.subcommands) {
        const std::string path = words.empty() ? sub.name : words + " " + sub.name;
        paths->push_back({path, &sub});
        AddPaths(sub, path, paths);
    }
}

} // namespace

std::vector<CliCommandPath> CommandPaths(const CliCommand& program) {
    std::vector<CliCommandPath> paths;
    AddPaths(program, "", &paths);
    return paths;
}
