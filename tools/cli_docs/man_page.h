// A manual page: hand-written roff with marker lines where the command line's parts belong.
//   .\" @SYNOPSIS@            the usage lines (one per subcommand, when there are any)
//   .\" @OPTIONS@             the program's own options, one tagged paragraph each
//   .\" @COMMAND name@        a subcommand's heading, usage line and description
//   .\" @OPTIONS name@        its arguments and options (--help, which all have, left out)
//   .\" @OTHER COMMANDS@      both of these for every subcommand the page gives no markers
// and @VERSION@ and @DATE@ anywhere. A subcommand below another is named by both words
// ("layout export"). A subcommand has both of its markers or neither; without them it is
// written at OTHER COMMANDS, which the page must then have, so a subcommand added to the
// program is on its page at once and gets prose of its own when someone writes it.
#pragma once

#include <string>

#include "cli_model.h"

struct ManPageFields {
    std::string version;
    std::string date; // YYYY-MM-DD
};

// The page, or "" with the reason in *error (a marker unknown, missing or repeated).
std::string WriteManPage(const CliCommand& program, const std::string& pageTemplate,
                         const ManPageFields& fields, std::string* error);

// Text for a roff line: backslashes escaped, a minus that begins a word (an option's dash)
// written as a minus sign, characters beyond ASCII by their code point, and a leading dot
// or quote kept from being read as a request.
std::string RoffText(const std::string& text);
