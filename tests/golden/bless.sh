#!/usr/bin/env bash
# Records the current output of tilk as the expected output of golden cases.
# Read every diff of the recorded files before committing them.
#   bless.sh <tilk binary> <case folder>...
set -eu
tilk=$1
shift
for c in "$@"; do
    bash "$(dirname "$0")/run_case.sh" "$tilk" "$c" --bless
done
