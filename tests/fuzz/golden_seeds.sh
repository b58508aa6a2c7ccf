#!/usr/bin/env bash
# Writes the golden cases' sources into a folder as fuzz seeds, so the corpus starts from
# every construct the golden cases cover without keeping copies of them in the repository.
# A seed is one option byte (cycling through a few option sets) and then the source.
#   golden_seeds.sh <out folder>
set -euo pipefail
out=$1
root=$(cd "$(dirname "$0")/../golden" && pwd)
mkdir -p "$out"
flags=('\000' '\001' '\006' '0' '@' '\244' '"' '\220')
i=0
while read -r f; do
    name=seed-$(echo "${f#./}" | tr '/' '-')
    { printf "${flags[i % ${#flags[@]}]}"; cat "$root/$f"; } > "$out/$name"
    i=$((i + 1))
done < <(cd "$root" && find . -path '*/expected' -prune -o -type f \( -name '*.asm' -o -name '*.inc' \) -print | sort)
