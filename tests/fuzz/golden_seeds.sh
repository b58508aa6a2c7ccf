#!/usr/bin/env bash
# Writes the golden cases' sources into a folder as fuzz seeds, so the corpus starts from
# every construct the golden cases cover without keeping copies of them in the repository.
# A seed is one option byte (cycling through a few option sets) and then the source; the
# sources of a case whose cmd has --syntax=ide, --ignore-case or --fatal-warnings begin with
# the fuzz target's "@@opts N" line for them.
#   golden_seeds.sh <out folder>
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../golden" && pwd)
mkdir -p "$out"
flags=('\000' '\001' '\006' '0' '@' '\244' '"' '\220')
i=0
while read -r f; do
    name=seed-$(echo "${f#./}" | tr '/' '-')
    bits=0
    cmd=$root/$(echo "${f#./}" | cut -d/ -f1)/cmd
    if [[ -f $cmd ]]; then
        grep -qx -- '--syntax=ide' "$cmd" && bits=$((bits | 1))
        grep -qx -- '--ignore-case' "$cmd" && bits=$((bits | 2))
        grep -qx -- '--fatal-warnings' "$cmd" && bits=$((bits | 4))
    fi
    {
        printf "${flags[i % ${#flags[@]}]}"
        if [[ $bits -ne 0 ]]; then printf '@@opts %d\n' "$bits"; fi
        cat "$root/$f"
    } > "$out/$name"
    i=$((i + 1))
done < <(cd "$root" && find . -path '*/expected' -prune -o -type f \( -name '*.asm' -o -name '*.inc' \) -print | sort)
