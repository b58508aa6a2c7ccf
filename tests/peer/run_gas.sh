#!/usr/bin/env bash
# Assembles every case of cases.txt with tilk and with GNU as for the 68HC12, compares
# the bytes case by case (any error or warning fails its case), and disassembles tilk's
# S-records with objdump. Then checks that both refuse every form of refused.txt.
#   run_gas.sh <tilk binary> [--keep]
# Exit status 77 (skipped) when the m68hc1x binutils are not installed, unless
# TILK_REQUIRE_PEERS is set (CI sets it): then their absence is a failure.
set -u
for tool in m68hc11-as m68hc11-objcopy m68hc11-nm m68hc11-objdump; do
    if ! command -v "$tool" > /dev/null; then
        echo "SKIP: $tool not found (Debian package binutils-m68hc1x)"
        [[ -n ${TILK_REQUIRE_PEERS:-} ]] && exit 1
        exit 77
    fi
done

here=$(cd "$(dirname "$0")" && pwd)
tilk=$(realpath "$1")
keep=${2:-}

work=$(mktemp -d)
if [[ $keep == --keep ]]; then
    echo "work files kept in $work"
else
    trap 'rm -rf "$work"' EXIT
fi

awk -v out="$work" -f "$here/render.awk" "$here/cases.txt" "$here/cases.txt" || exit 2
chunks=$(cat "$work/chunks")

files=()
for ((c = 0; c < chunks; c++)); do
    # tilk's exit status is its error count; the errors themselves are read from the listing
    (cd "$work" && "$tilk" -Ltilk_$c tilk_$c.asm > /dev/null 2> "$work/tilk_$c.stderr")
    # -Z: keep the object even when a case is refused, so the others are still compared
    m68hc11-as -m68hc12 -Z -o "$work/gas_$c.o" "$work/gas_$c.s" 2> "$work/gas_$c.err"
    m68hc11-objcopy -O srec "$work/gas_$c.o" "$work/gas_$c.s19"
    m68hc11-nm "$work/gas_$c.o" > "$work/gas_$c.nm"
    touch "$work/tilk_$c.s19" "$work/tilk_$c.lst"
    m68hc11-objdump -b srec -m m68hc12 -D -z "$work/tilk_$c.s19" > "$work/tilk_$c.dis"
    files+=("$work/tilk_$c.s19" "$work/tilk_$c.lst" "$work/tilk_$c.dis"
            "$work/gas_$c.s19" "$work/gas_$c.nm" "$work/gas_$c.err")
done

awk -f "$here/srec.awk" -f "$here/compare.awk" "$here/cases.txt" "$work/index" "${files[@]}"
status=$?

# Forms the CPU lacks: each case of refused.txt alone, and both assemblers must report
# an error on its statement (line 2 of each source).
refused=0
n=0
while IFS= read -r line; do
    [[ $line =~ ^[[:space:]]*(#|$) ]] && continue
    n=$((n + 1))
    t=${line%% | *}
    g=$t
    [[ $line == *" | "* ]] && g=${line#* | }
    printf '        org     $1000\n        %s\nbig     equ     20\n' "$t" > "$work/refused_$n.asm"
    printf '        .org    0x1000\n        %s\nbig = 20\n' "$g" > "$work/refused_$n.s"
    (cd "$work" && "$tilk" -Lrefused_$n refused_$n.asm > /dev/null 2>&1)
    if ! grep -A1 '^## Error' "$work/refused_$n.lst" | grep -q '; line 2$'; then
        echo "FAIL refused case, tilk accepts: $t"
        refused=$((refused + 1))
    fi
    m68hc11-as -m68hc12 -o "$work/refused_$n.o" "$work/refused_$n.s" 2> "$work/refused_$n.err"
    if ! grep -q '\.s:2: Error' "$work/refused_$n.err"; then
        echo "FAIL refused case, gas accepts: $g"
        refused=$((refused + 1))
    fi
done < "$here/refused.txt"
echo "$n refused cases: $refused failures"
[[ $refused -eq 0 ]] || status=1
# a crash or a sanitizer report
for ((c = 0; c < chunks; c++)); do
    if [[ -s $work/tilk_$c.stderr ]]; then
        echo "tilk wrote to standard error for tilk_$c.asm:"
        head -n 20 "$work/tilk_$c.stderr"
        status=1
    fi
done
exit $status
