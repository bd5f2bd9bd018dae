#!/usr/bin/env bash
# The bash completion, loaded as bash-completion loads it and asked as bash asks it: the
# words it offers at the end of a command line, for subcommands, options (the same ones
# the programs' --help lists), content directories, level names and image files.
#   check_completion.sh <completion script> <bin folder of the build>
# Exits 77 (skipped) when bash-completion is missing.
set -uo pipefail

script=$1 bin=$2
. "$(dirname "$0")/packaging_common.sh"
helpers=/usr/share/bash-completion/bash_completion
[ -f "$helpers" ] || {
    echo "SKIPPED: bash-completion is not installed (.ci/packages.txt lists it)"
    exit 77
}
set +u # the helpers read unset variables
. "$helpers"
. "$script"
complete -p quarvelin quarvelin-level > /dev/null || fail "the script registers no completion"

# offered LINE: the words offered at the end of LINE, sorted, one per line. LINE is split as
# readline splits it: at blanks, with ":" and "=" words of their own. Of a level name with
# a colon, bash replaces only what follows the colon, so that is what is offered.
offered() {
    local line=$1 word= c i
    local -a words=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        case $c in
        ' ') [ -n "$word" ] && words+=("$word") && word= ;;
        : | =) [ -n "$word" ] && words+=("$word"); words+=("$c") word= ;;
        *) word+=$c ;;
        esac
    done
    words+=("$word")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMP_TYPE=9 COMP_KEY=9
    COMPREPLY=()
    _quarvelin "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}" 2> /dev/null
    printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort
}

# lines WORD...: the words, sorted, one per line.
lines() { printf '%s\n' "$@" | sed '/^$/d' | LC_ALL=C sort; }

expect() {
    local line=$1
    shift
    same_list "completing \"$line\"" "$(lines "$@")" "$(offered "$line")"
}

export PATH=$bin:$PATH
cd "$work"
# A content tree spelt in mixed case, as authors on other systems write them, with levels
# in folders; beside it another folder, a PNG and PCX files in both cases, and a text file.
mkdir -p tree/Quarvlin/Rsrc/Def/Test/Deep tree/Quarvlin/Rsrc/PCX other
touch tree/Quarvlin/Rsrc/Def/Level01.DEF tree/Quarvlin/Rsrc/Def/Test/Room.def \
    tree/Quarvlin/Rsrc/Def/Test/Deep/Hall.DEF tree/Quarvlin/Rsrc/Def/notes.txt \
    picture.png Stone.PCX wall.pcx notes.txt

# Subcommands, and the options of each command as its --help lists them.
subcommands=$(help_subcommands quarvelin-level)
[ -n "$subcommands" ] || fail "quarvelin-level --help lists no subcommand"
expect "quarvelin-level " $subcommands
expect "quarvelin-level re" render
expect "quarvelin-level -" $(help_options quarvelin-level)
expect "quarvelin --" $(help_options quarvelin | grep -- '^--')
expect "quarvelin -" $(help_options quarvelin)
# At any depth: the subcommands of a command that has them, else its options.
while read -r path; do
    # shellcheck disable=SC2086 # the words of the path are words of the command line
    below=$(help_subcommands quarvelin-level $path)
    if [ -n "$below" ]; then
        expect "quarvelin-level $path " $below
    else
        # shellcheck disable=SC2046,SC2086
        expect "quarvelin-level $path tree -" $(help_options quarvelin-level $path)
    fi
done <<< "$(command_paths quarvelin-level)"
expect "quarvelin-level render tree --mouse-" --mouse-offset

# Level names: the definition files of the content directory given, whichever way it is.
levels="Level01 Test:Deep:Hall Test:Room"
expect "quarvelin-level check tree --level " $levels
expect "quarvelin-level render --level " # no content directory yet
expect "quarvelin-level render tree --ticks 3 --level L" Level01
expect "quarvelin-level check tree --level=T" Test:Deep:Hall Test:Room
expect "quarvelin-level check tree --level Test:R" Room
expect "quarvelin-level check tree --level Test:Deep:" Hall
expect "quarvelin --content tree --level " $levels
expect "quarvelin --content=tree --level T" Test:Deep:Hall Test:Room
expect "quarvelin --fullscreen --level Test:D" # the bundled tree has no Test folder
# Without --content, the levels of the bundled tree beside the program on the PATH.
bundled=$(cd "$bin/../share/quarvelin/content/QUARVLIN/RSRC/DEF" &&
    find . -type f -name '*.DEF' | sed -e 's|^\./||' -e 's/\.DEF$//' -e 's|/|:|g')
[ -n "$bundled" ] || fail "the build has no bundled levels"
expect "quarvelin --level " $bundled

# Directories and files: a directory for content, images by their kind for image files.
expect "quarvelin --content " other tree
expect "quarvelin-level check " other tree
expect "quarvelin-level new " other tree
expect "quarvelin-level render tree --out " other picture.png tree
expect "quarvelin-level pcx2png " other Stone.PCX tree wall.pcx
expect "quarvelin-level pcx2png wall.pcx " other picture.png tree
expect "quarvelin-level png2pcx picture.png out.pcx --palette " other Stone.PCX tree wall.pcx
# A number is no file name; after the last argument come the options.
expect "quarvelin-level render tree --ticks "
expect "quarvelin-level bench tree " $(help_options quarvelin-level bench)
echo "PASSED"
