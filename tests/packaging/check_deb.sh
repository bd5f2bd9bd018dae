#!/usr/bin/env bash
# The Debian package, made from this build by CPack as `make package` makes it: its files,
# their owners and modes, its control fields with dependencies read from the binaries,
# lintian's verdict, and the package installed by dpkg into a scratch root: AppStream's check
# of the installed tree, and the programs run from there (--version, check of the installed
# content, render of it compared with the picture the README shows).
#   check_deb.sh <build folder> <source folder> <version> <AppStream ID>
# Exits 77 (skipped) when cpack, dpkg-deb, dpkg-shlibdeps, lintian or appstreamcli is missing.
set -uo pipefail

build=$1 source=$2 version=$3 id=$4
. "$(dirname "$0")/packaging_common.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli

architecture=$(dpkg --print-architecture)
cpack --config "$build/CPackConfig.cmake" -B "$work/out" > "$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$work/out/quarvelin_${version}_$architecture.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/out")"

# The files: exactly the expected ones, all root's, programs 0755 and the rest 0644.
dpkg-deb -c "$deb" > "$work/contents" || fail "dpkg-deb -c"
actual=$(awk '$1 !~ /^d/ { path = substr($0, index($0, "./") + 2); print path }' "$work/contents" |
    LC_ALL=C sort)
# Besides the listed ones: the bundled content and the help pages as the sources hold them,
# and whatever else the program finds beside it in the build tree (share/quarvelin), so that
# data a later change gives the program is expected in the package without a word here.
expected=$( (
    grep -v '^#' "$(dirname "$0")/expected_files.txt" | sed "s/@ID@/$id/"
    (cd "$source/content" && find . -type f | sed 's|^\./|usr/share/quarvelin/content/|')
    (cd "$source/src/app/resources/help" && find . -type f | sed 's|^\./|usr/share/quarvelin/help/|')
    (cd "$build/share/quarvelin" && find . -type f | sed 's|^\./|usr/share/quarvelin/|')
) | LC_ALL=C sort -u)
same_list "files of the package" "$expected" "$actual"
awk '$2 != "root/root" { print "owned by " $2 ": " $NF }
     $1 ~ /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print $1 ": " $NF }
     $1 ~ /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print $1 ": " $NF }
     $1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1 ": " $NF }' "$work/contents" > "$work/modes"
[ ! -s "$work/modes" ] || fail "owners or modes: $(cat "$work/modes")"

# The control fields; the dependencies name the package of every library the programs link.
control() { dpkg-deb -f "$deb" "$1"; }
[ "$(control Package)" = quarvelin ] || fail "Package: $(control Package)"
[ "$(control Version)" = "$version" ] || fail "Version: $(control Version)"
[ "$(control Architecture)" = "$architecture" ] || fail "Architecture: $(control Architecture)"
[[ $(control Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(control Maintainer)"
[ -n "$(control Description)" ] || fail "no Description"
depends=$(control Depends)
# Installed by dpkg itself into a root of its own, with a database of its own that holds no
# other package (so the dependencies are forced; this machine has them).
mkdir -p "$work/root/var/lib/dpkg/info" "$work/root/var/lib/dpkg/updates"
touch "$work/root/var/lib/dpkg/status"
dpkg --root="$work/root" --force-depends --force-not-root --log=/dev/null -i "$deb" \
    > "$work/dpkg.log" 2>&1 || fail "dpkg --root -i: $(cat "$work/dpkg.log")"
[ "$(dpkg-query --root="$work/root" -W -f='${Status} ${Version}' quarvelin)" = \
    "install ok installed $version" ] || fail "dpkg does not have quarvelin $version installed"
for program in quarvelin quarvelin-level; do
    binary=$work/root/usr/bin/$program
    for library in $(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }'); do
        path=$(ldd "$binary" | awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }')
        [ -f "$path" ] || fail "$program links $library, which is not installed here"
        owner=$(dpkg -S "$(realpath "$path")" 2> /dev/null | head -n 1 | cut -d: -f1)
        [ -n "$owner" ] || owner=$(dpkg -S "$path" 2> /dev/null | head -n 1 | cut -d: -f1)
        [[ ", $depends," == *", $owner "* || ", $depends," == *", $owner,"* ]] ||
            fail "$program links $library of $owner, which Depends does not name: $depends"
    done
done

# Lintian: no error and no warning that is not overridden (the overrides say why).
lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'root privileges' "$work/lintian.log")"
grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reported the lines above"

# A software centre's view of the installed tree: the metadata with the desktop entry and the
# icon it names.
report=$(appstreamcli validate-tree --no-net --pedantic --explain "$work/root" 2>&1) ||
    fail "appstreamcli validate-tree: $report"
! grep -qE '^[EWIP]: ' <<< "$report" || fail "appstreamcli validate-tree is not clean: $report"

# The installed programs run from their own folder, finding their content beside it.
root=$work/root/usr
[ "$("$root/bin/quarvelin" --version)" = "quarvelin $version" ] || fail "quarvelin --version"
[ "$("$root/bin/quarvelin-level" --version)" = "quarvelin-level $version" ] ||
    fail "quarvelin-level --version"
"$root/bin/quarvelin-level" check "$root/share/quarvelin/content" > "$work/check.log" 2>&1 ||
    fail "check of the installed content: $(cat "$work/check.log")"
head -n 1 "$work/check.log" | grep -qx '0 errors, 0 warnings' ||
    fail "check of the installed content: $(cat "$work/check.log")"
"$root/bin/quarvelin-level" render "$root/share/quarvelin/content" --ticks 1 --scale 2 \
    --out "$work/tick1.png" || fail "render of the installed content"
cmp -s "$work/tick1.png" "$source/docs/pictures/level01-tick1.png" ||
    fail "the installed render differs from docs/pictures/level01-tick1.png"
zcat "$root/share/man/man6/quarvelin.6.gz" | grep -q '^\.SH NAME' || fail "the installed quarvelin(6)"
echo "PASSED"
