# Shared by the packaging checks: the tools they need, a work folder removed at exit, what
# the programs' --help lists, and the size of a PNG image. Sourced, not run.

. "$(dirname "${BASH_SOURCE[0]}")/../support/script_common.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The option names (-h, --help, ...) or the positional arguments that `PROGRAM [COMMAND...]
# --help` lists, sorted, one per line. Options are read from every section, so that options
# in a group of their own (a heading other than "Options:", or an option group's block,
# indented further) are found too.
help_options() {
    "$@" --help | awk '/^(  |    )-/ { print $1 }' | tr ',' '\n' | LC_ALL=C sort
}
help_positionals() {
    "$@" --help | awk '/^Positionals:/ { on = 1; next } /^[A-Z]/ { on = 0 } on && /^  [^ ]/ { print $1 }' |
        LC_ALL=C sort
}
help_subcommands() {
    "$@" --help | awk '/^Subcommands:/ { on = 1; next } /^[A-Z]/ { on = 0 } on && /^  [a-z]/ { print $1 }'
}

# Every command below PROGRAM, at any depth, as the words that name it ("check", "layout
# export"), each before its own subcommands; one per line.
command_paths() {
    local program=$1 sub
    shift
    for sub in $(help_subcommands "$program" "$@"); do
        echo "$*${*:+ }$sub"
        command_paths "$program" "$@" "$sub"
    done
}

# The commands of command_paths that have a section of their own on the manual page: those
# that are run (no subcommands) and those that take arguments or options besides --help.
documented_commands() {
    local program=$1 path
    command_paths "$program" | while read -r path; do
        # shellcheck disable=SC2086 # the words of the path are words of the command line
        if [ -z "$(help_subcommands "$program" $path)" ] ||
            [ -n "$(help_options "$program" $path | grep -vxE -- '-h|--help')" ] ||
            [ -n "$(help_positionals "$program" $path)" ]; then
            echo "$path"
        fi
    done
}

# "WIDTHxHEIGHT" of a PNG file, read from its header.
png_size() {
    local numbers
    numbers=($(od -An -tu1 -j16 -N8 "$1"))
    [ ${#numbers[@]} -eq 8 ] || return 1
    echo "$(((numbers[0] << 24) | (numbers[1] << 16) | (numbers[2] << 8) | numbers[3]))x$(((numbers[4] << 24) | (numbers[5] << 16) | (numbers[6] << 8) | numbers[7]))"
}

# Fails with both lists when two sorted lists differ, and the hint, when one is given.
same_list() {
    local what=$1 expected=$2 actual=$3 hint=${4:-}
    [ "$expected" = "$actual" ] ||
        fail "$what: expected
$expected
but found
$actual
(difference: $(diff <(echo "$expected") <(echo "$actual") | grep '^[<>]' | tr '\n' ' '))${hint:+
$hint}"
}
