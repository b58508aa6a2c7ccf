#!/usr/bin/env bash
# Assembles one program of the sample folder (real programs with the bytes their authors
# meant, kept outside the repository) and checks that tilk reports nothing at all, exits
# with 0, and gives the memory image of the expected S1 records and the same S9 address
# (the S0 header and the record splitting may differ).
#   run_sample.sh <tilk binary> <samples folder> <program folder> <main file> [option...]
# Exit status 77 (skipped) when the program folder is absent.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tilk=$(realpath "$1")
src=$2/$3
main=$4
shift 4

if [[ ! -f $src/$main || ! -f $src/expected.s19 ]]; then
    echo "SKIP: sample $src not found"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# tilk writes its outputs beside the source: assemble a scratch copy
cp -R "$src/." "$work/"
rm -f "$work/expected.s19"
base=${main%.*}
(cd "$work" && "$tilk" "$main" "-o$base.out.s19" "-L$base.out.lst" "$@" > "$work/.stdout" 2> "$work/.stderr")
status=$?
fail=0
if [[ $status -ne 0 || -s $work/.stderr ]] || grep -q '^## ' "$work/$base.out.lst"; then
    echo "tilk exit status $status"
    grep -A1 '^## ' "$work/$base.out.lst"
    cat "$work/.stderr"
    fail=1
fi

awk -v fail="$fail" -f "$here/../peer/srec.awk" -f "$here/image.awk" "$src/expected.s19" "$work/$base.out.s19"
