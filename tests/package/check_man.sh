#!/usr/bin/env bash
# Renders the man page as man(1) does and fails on any warning; checks that it carries the
# project's version, the sections a man page is expected to have, and every option of the
# program's usage text.
#   check_man.sh <tilk binary> <man page> <project version>
# Exit status 77 (skipped) when groff is not installed (Debian package groff-base), unless
# TILK_REQUIRE_PEERS is set (CI sets it): then its absence is a failure.
set -u
tilk=$1
page=$2
version=$3
if ! command -v groff > /dev/null; then
    echo "SKIP: groff not found (Debian package groff-base)"
    [[ -n ${TILK_REQUIRE_PEERS:-} ]] && exit 1
    exit 77
fi
fail=0
warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
if [[ -n $warnings ]]; then
    echo "groff warnings:"
    echo "$warnings"
    fail=1
fi
if ! grep -q "^\.TH TILK 1 \"[^\"]*\" \"tilk $version\"" "$page"; then
    echo "the .TH line does not name tilk $version"
    fail=1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS DIAGNOSTICS "EXIT STATUS" ENVIRONMENT FILES \
    EXAMPLES "SEE ALSO"; do
    if ! grep -q "^\.SH \"\?$section\"\?$" "$page"; then
        echo "missing section: $section"
        fail=1
    fi
done
# Every option the usage text lists has its own entry under OPTIONS.
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page")
while read -r letter; do
    if ! grep -q "^\.BI\? \\\\-$letter" <<< "$options"; then
        echo "option -$letter of the usage text is not described under OPTIONS"
        fail=1
    fi
done < <("$tilk" | sed -n 's/^-\([A-Za-z]\).*/\1/p')
exit $fail
