#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that exactly the program, the man page
# and the manual land where packagers and man(1) look for them, unchanged, and that the
# installed program runs.
#   check_install.sh <cmake> <build folder> <project version>
set -u
cmake=$1
build=$2
version=$3
docs=$(cd "$(dirname "$0")/../../docs" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! log=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
    echo "$log"
    exit 1
fi
fail=0
expected=$'bin/tilk\nshare/doc/tilk/manual.md\nshare/man/man1/tilk.1'
actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
if [[ $actual != "$expected" ]]; then
    echo "installed files:"
    echo "$actual"
    echo "expected:"
    echo "$expected"
    fail=1
fi
[[ -x $prefix/bin/tilk ]] || { echo "bin/tilk is not executable"; fail=1; }
# The installed man page is the page with the manual's place under this prefix.
sed "s|/usr/share/doc/tilk|$prefix/share/doc/tilk|g" "$docs/tilk.1" |
    cmp - "$prefix/share/man/man1/tilk.1" || fail=1
if ! grep -qF "$prefix/share/doc/tilk/manual.md" "$prefix/share/man/man1/tilk.1"; then
    echo "the installed man page does not name $prefix/share/doc/tilk/manual.md"
    fail=1
fi
cmp "$docs/manual.md" "$prefix/share/doc/tilk/manual.md" || fail=1

# The installed program runs on its own and prints the project's version.
usage=$("$prefix/bin/tilk")
status=$?
if [[ $status != 1 || $usage != *"tilk  (v${version%.*})"* ]]; then
    echo "installed tilk: status $status, usage text:"
    echo "$usage"
    fail=1
fi
exit $fail
