// A completion script (bash's or zsh's): hand-written logic with one marker line,
//   # @COMMAND_LINES@
// where a function describing each program's command line is written: its subcommands, its
// options, the kind of value each option takes and the kinds of its positional arguments.
// The function is plain shell that bash and zsh read alike.
#pragma once

#include <string>
#include <vector>

#include "cli_model.h"

// What a value is, for completion: "content" (a content directory: --content, CONTENT_DIR),
// "directory" (a name ending in DIR), "level" (NAME, a definition file's name), "file" (a
// name ending in FILE: any file), an extension in lower case for files of that kind
// ("FILE.png" and "OUT.PNG" are "png", "PCX" is "pcx"), "words:a,b" where a membership
// check allows only the words a and b, or "none" (a number, or anything
// else the shell cannot list). Read from the value's name as the definitions give it, so an
// option whose value name follows these words is completed without further ado.
std::string ValueKind(const CliOption& option);

// The script, or "" with the reason in *error (no marker, or a name the shell would need
// quoted).
std::string WriteBashCompletion(const std::vector<CliCommand>& programs,
                                const std::string& scriptTemplate, std::string* error);
