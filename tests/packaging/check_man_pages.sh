#!/usr/bin/env bash
# The manual pages as built: man, groff and lexgrog read them without a warning, each has
# the sections a reader looks for, the compressed copies to install are the same pages, and
# every option, argument and subcommand the programs accept is on them (and nothing else).
#   check_man_pages.sh <quarvelin> <quarvelin-level> <share/man of the build> <compressed pages>
# Exits 77 (skipped) when man, groff or lexgrog is missing.
set -uo pipefail

program=$1 tool=$2 man_dir=$3 packed=$4
. "$(dirname "$0")/packaging_common.sh"
require_tools man groff lexgrog

game=$man_dir/man6/quarvelin.6
command=$man_dir/man1/quarvelin-level.1

for page in "$game" "$command"; do
    name=${page##*/}
    [ -f "$page" ] || fail "no page $page"
    messages=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
    [ -z "$messages" ] || fail "groff -ww on $name: $messages"
    # What lintian runs on every page of a package.
    messages=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 > /dev/null)
    [ -z "$messages" ] || fail "man --warnings on $name: $messages"
    whatis=$(lexgrog "$page") || fail "lexgrog finds no NAME line in $name: $whatis"
    program_name=${name%.*}
    [[ $whatis == *": \"$program_name - "* ]] || fail "lexgrog reads $name as $whatis"
    zcat "$packed/$name.gz" | cmp -s - "$page" || fail "$packed/$name.gz is not $name"
    # gzip's header: no time stamp (bytes 4 to 7), the best compression (byte 8 is 2).
    [ "$(od -An -tu1 -j4 -N5 "$packed/$name.gz" | tr -s ' ')" = " 0 0 0 0 2" ] ||
        fail "$packed/$name.gz has a time stamp or was not compressed with gzip -9"
done

# What a difference in the lists below means.
where="the pages are written from DefineCommandLine (src/app_desktop/command_line.cpp) and
DefineLevelCommandLine (tools/level/level_command_line.cpp): an option the program parses
must be defined there, with a description"

# The sections, in the order man pages give them.
sections() { grep -E '^\.SH ' "$1" | sed -e 's/^\.SH //' -e 's/"//g' | tr '\n' '/'; }
same_list "sections of quarvelin(6)" \
    "NAME/SYNOPSIS/DESCRIPTION/OPTIONS/CONTROLS/FILES/ENVIRONMENT/EXIT STATUS/EXAMPLES/SEE ALSO/" \
    "$(sections "$game")"
same_list "sections of quarvelin-level(1)" \
    "NAME/SYNOPSIS/DESCRIPTION/OPTIONS/COMMANDS/FILES/EXIT STATUS/EXAMPLES/SEE ALSO/" \
    "$(sections "$command")"

# The tags of the tagged paragraphs in one section (".SH OPTIONS") or subsection
# (".SS check"): option names (bold, starting with a dash) or arguments (italic).
page_tags() {
    awk -v want="$2" '
        /^\.S[HS] / { heading = $0; gsub(/\\-/, "-", heading); on = (heading == want) }
        on && previous == ".TP" { print }
        { previous = $0 }' "$1" | sed 's/\\-/-/g'
}
page_options() {
    page_tags "$@" | grep -o '\\fB-[A-Za-z0-9-]*' | sed 's/^\\fB//' | LC_ALL=C sort
}
page_positionals() {
    page_tags "$@" | grep -o '^\\fI[^\\]*' | sed 's/^\\fI//' | LC_ALL=C sort
}

same_list "options of quarvelin in quarvelin(6)" "$(help_options "$program")" \
    "$(page_options "$game" ".SH OPTIONS")" "$where"
same_list "options of quarvelin-level in quarvelin-level(1)" "$(help_options "$tool")" \
    "$(page_options "$command" ".SH OPTIONS")" "$where"
subcommands=$(documented_commands "$tool")
[ -n "$subcommands" ] || fail "quarvelin-level --help lists no subcommand"
same_list "subcommands in quarvelin-level(1)" "$subcommands" \
    "$(grep '^\.SS ' "$command" | sed -e 's/^\.SS //' -e 's/\\-/-/g')" "$where"
while read -r subcommand; do
    # Every subcommand takes --help; the page says so once, not in each list.
    # shellcheck disable=SC2086 # the words of the path are words of the command line
    same_list "options of quarvelin-level $subcommand" \
        "$(help_options "$tool" $subcommand | grep -vxE -- '-h|--help')" \
        "$(page_options "$command" ".SS $subcommand")" "$where"
    # shellcheck disable=SC2086
    same_list "arguments of quarvelin-level $subcommand" \
        "$(help_positionals "$tool" $subcommand)" \
        "$(page_positionals "$command" ".SS $subcommand")" "$where"
done <<< "$subcommands"
echo "PASSED"
