#!/usr/bin/env bash
# Assembles one real program of ../shared/samples in a scratch copy, with the options its
# README names, and requires status 0, nothing on standard error, a listing without a
# diagnostic, and the memory image and S9 address of its expected.s19 (the S0 header names
# the file and is not compared). Status 77 (skip) when the samples are absent.
#   run_sample.sh <tilk binary> <samples folder> <sample>
set -u
tilk=$(realpath "$1")
samples=$2
name=$3
here=$(cd "$(dirname "$0")" && pwd)
[[ -d $samples/$name ]] || { echo "no samples folder: skipped"; exit 77; }
case $name in
    buzzer) main=buzzer.asm opts=(--syntax=ide) ;;
    alarmclock) main=main.asm opts=(--syntax=ide) ;;
    coe_lab5) main=main.asm opts=(--syntax=ide) ;;
    motor_c128) main=Motor.asm opts=(--syntax=ide) ;;
    p362_clock) main=main.asm opts=() ;;
    serial) main=main.asm opts=(--ignore-case) ;;
    *) echo "unknown sample $name"; exit 2 ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$samples/$name/." "$work/"
cd "$work" || exit 2
"$tilk" "$main" "${opts[@]}" -oout.s19 -Lout.lst > stdout.txt 2> stderr.txt
status=$?
fail=0
if [[ $status -ne 0 ]]; then echo "status $status"; fail=1; fi
if [[ -s stderr.txt ]]; then echo "standard error:"; head -20 stderr.txt; fail=1; fi
if grep -q '^## ' out.lst; then echo "diagnostics in the listing:"; grep '^## ' out.lst | head -20; fail=1; fi
python3 "$here/compare_s19.py" out.s19 expected.s19 || fail=1
exit $fail
