#!/usr/bin/env bash
# Runs one golden case: tilk is started as "tilk" in a scratch copy of the case folder with
# the arguments of its `cmd` file (one per line); then standard output, standard error, the
# exit status and every file under expected/ are compared byte for byte, the time of the run
# masked. Optional files of a case:
#   env              variables for the run (NAME=VALUE, one per line); SOURCE_DATE_EPOCH is
#                    unset otherwise;
#   nomask           compare the Executed line too;
#   absent           files the run must not leave behind (glob patterns, one per line);
#   setup            a bash script run in the scratch copy before tilk, for inputs too big
#                    to keep in the repository (its outputs count as inputs, not results);
#   stdout           one line naming where tilk's standard output goes instead (such as
#                    /dev/full); expected.stdout is then empty;
#   expected.stderr  what tilk writes to its error stream (without it, nothing may be).
#   run_case.sh <tilk binary> <case folder> [--bless]
set -u
tilk=$(realpath "$1")
case_dir=$(realpath "$2")
bless=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$case_dir" && tar chf - --exclude=./expected --exclude='./expected.*' --exclude=./cmd --exclude=./absent \
    --exclude=./env --exclude=./nomask --exclude=./setup --exclude=./stdout .) |
    (cd "$work" && tar xf -)
if [[ -f $case_dir/setup ]]; then
    (cd "$work" && bash "$case_dir/setup") || { echo "setup failed"; exit 1; }
fi
(cd "$work" && find . -type f | sort) > "$work/.before"

args=()
if [[ -f $case_dir/cmd ]]; then
    mapfile -t args < "$case_dir/cmd"
fi
vars=()
if [[ -f $case_dir/env ]]; then
    mapfile -t vars < <(grep -v '^$' "$case_dir/env")
fi
out="$work/.stdout"
: > "$out"
if [[ -f $case_dir/stdout ]]; then
    out=$(head -n 1 "$case_dir/stdout")
fi
(
    cd "$work" || exit 2
    unset SOURCE_DATE_EPOCH
    for v in "${vars[@]}"; do export "$v"; done
    exec -a tilk "$tilk" "${args[@]}" > "$out" 2> "$work/.stderr"
)
status=$?

if [[ -f $case_dir/nomask ]]; then
    mask() { cat "$1"; }
else
    mask() { sed -E 's/^Executed: .*$/Executed: <time>/' "$1"; }
fi

if [[ $bless == --bless ]]; then
    rm -rf "$case_dir/expected" "$case_dir/expected.stdout" "$case_dir/expected.stderr" \
        "$case_dir/expected.status"
    cp "$work/.stdout" "$case_dir/expected.stdout"
    [[ -s $work/.stderr ]] && cp "$work/.stderr" "$case_dir/expected.stderr"
    echo "$status" > "$case_dir/expected.status"
    (cd "$work" && find . -type f ! -name '.*' | sort) | comm -13 "$work/.before" - |
        while read -r f; do
            mkdir -p "$case_dir/expected/$(dirname "$f")"
            cp "$work/$f" "$case_dir/expected/$f"
        done
    echo "blessed $(basename "$case_dir") (status $status)"
    exit 0
fi

fail=0
compare() {  # expected actual label
    if [[ ! -f $2 ]]; then
        echo "MISSING output: $3"
        fail=1
    elif ! diff -u --label "expected $3" --label "actual $3" <(mask "$1") <(mask "$2"); then
        fail=1
    fi
}
compare "$case_dir/expected.stdout" "$work/.stdout" stdout
expected_status=$(cat "$case_dir/expected.status")
if [[ $status != "$expected_status" ]]; then
    echo "status: expected $expected_status, got $status"
    fail=1
fi
if [[ -d $case_dir/expected ]]; then
    while read -r f; do
        compare "$case_dir/expected/$f" "$work/$f" "$f"
    done < <(cd "$case_dir/expected" && find . -type f | sort)
fi
# Files the run must not leave behind.
if [[ -f $case_dir/absent ]]; then
    while read -r f; do
        [[ -z $f ]] && continue
        if compgen -G "$work/$f" > /dev/null; then
            echo "unexpected output file: $f"
            fail=1
        fi
    done < "$case_dir/absent"
fi
if [[ -f $case_dir/expected.stderr ]]; then
    compare "$case_dir/expected.stderr" "$work/.stderr" stderr
elif [[ -s $work/.stderr ]]; then
    echo "unexpected stderr:"
    cat "$work/.stderr"
    fail=1
fi
exit $fail
