#!/usr/bin/env bash
# Assembles libasm's CPU12 reference program with tilk and checks that every data byte,
# at every address, equals the reference S-records (headers and record splitting may
# differ), and that tilk reports nothing at all: no error and no warning. The reference
# folder lives outside the repository.
#   run_libasm.sh <tilk binary> <reference folder>
# Exit status 77 (skipped) when the folder is absent.
set -u
here=$(cd "$(dirname "$0")" && pwd)
tilk=$(realpath "$1")
ref=$2
src=$ref/test_mc68hc12.asm
obj=$ref/test_mc68hc12.s19

if [[ ! -f $src || ! -f $obj ]]; then
    echo "SKIP: reference program not found in $ref"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# tilk writes its outputs beside the source: assemble a scratch copy
cp "$src" "$work/ref.asm"
(cd "$work" && "$tilk" -Lref ref.asm > /dev/null 2> "$work/stderr")
status=$?
touch "$work/ref.s19" "$work/ref.lst"
if [[ $status -ne 0 ]] || grep -q '^## ' "$work/ref.lst"; then
    echo "tilk exit status $status"
    grep -A1 '^## ' "$work/ref.lst"
    cat "$work/stderr"
    status=1
fi

awk -v status="$status" -f "$here/srec.awk" -f "$here/refcmp.awk" "$obj" "$work/ref.s19" "$work/ref.lst"
