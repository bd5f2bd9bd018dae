#!/usr/bin/env bash
# What a software centre and a desktop read: the AppStream metadata and the desktop entry
# validate with the tools the desktops use, the icons have the sizes their folders say and
# the scalable one draws, and the metadata's screenshot and release are this program's.
#   check_metadata.sh <metainfo> <desktop entry> <icons folder> <scalable icon> <pictures
#                     folder> <version> <release date> <manual page>
# Exits 77 (skipped) when appstreamcli, desktop-file-validate or rsvg-convert is missing.
set -uo pipefail

metainfo=$1 desktop=$2 icons=$3 svg=$4 pictures=$5 version=$6 date=$7 page=$8
. "$(dirname "$0")/packaging_common.sh"
require_tools appstreamcli desktop-file-validate rsvg-convert

report=$(appstreamcli validate --no-net --pedantic --explain "$metainfo" 2>&1) ||
    fail "appstreamcli validate: $report"
! grep -qE '^[EWIP]: ' <<< "$report" || fail "appstreamcli validate is not clean: $report"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate is not clean: $report"

# The metadata names the desktop entry and its icon.
field() { sed -n "s|.*<$1[^>]*>\(.*\)</$1>.*|\1|p" "$metainfo" | head -n 1; }
[ "$(field launchable)" = "${desktop##*/}" ] || fail "the metadata launches $(field launchable)"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ "$(field icon)" = "$icon" ] || fail "the metadata's icon is $(field icon), the entry's $icon"

# The newest release is this version, of the date the manual pages carry.
release=$(grep -o '<release [^>]*>' "$metainfo" | head -n 1)
[ "$release" = "<release version=\"$version\" date=\"$date\">" ] ||
    fail "the newest release is $release, not $version of $date"
grep -q "^\.TH [^ ]* [0-9] $date \"Quarvelin $version\"" "$page" ||
    fail "the manual page is not of $version and $date"

# The screenshot is one of the pictures quarvelin-level render draws for the README (a test
# keeps them equal to what it draws), at the size the metadata gives.
image=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo")
url=$(sed 's/.*>\([^<]*\)<.*/\1/' <<< "$image")
[ -f "$pictures/${url##*/}" ] || fail "the screenshot ${url##*/} is not in $pictures"
size=$(png_size "$pictures/${url##*/}")
[[ $image == *"width=\"${size%x*}\" height=\"${size#*x}\""* ]] ||
    fail "the screenshot is $size, the metadata says $image"

for size in 16 32 48 64 128 256; do
    png=$icons/${size}x${size}/$icon.png
    [ -f "$png" ] || fail "no $png"
    [ "$(png_size "$png")" = "${size}x$size" ] || fail "$png is $(png_size "$png")"
done
rsvg-convert -w 64 -h 64 "$svg" -o "$work/drawn.png" 2> "$work/svg.log" ||
    fail "rsvg-convert cannot draw $svg: $(cat "$work/svg.log")"
[ "$(png_size "$work/drawn.png")" = 64x64 ] || fail "the scalable icon drew at $(png_size "$work/drawn.png")"
echo "PASSED"
