#!/usr/bin/env bash
# Bash completion of dun7ctl and dun7sim: what a few typical lines complete to, and that the
# completion offers exactly the commands, options and variants the programs themselves name.
# Usage: completion_test.sh COMPLETION_DIR DUN7CTL DUN7SIM
set -u
dir=$1 ctl=$2 sim=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/files/sub" "$work/runtime/dun7sim"
touch "$work/files/a.dun" "$work/files/B.DUN" "$work/files/c.txt"
ln -s /dev/null "$work/runtime/dun7sim/dun7sim-1"
echo 1 >"$work/runtime/dun7sim/dun7sim-1.pid"
cd "$work/files"

# Words of the line (the last one being completed) -> the sorted offers, one line.
complete_line() {
  XDG_RUNTIME_DIR=$work/runtime bash --norc --noprofile -c '
    source "$1/$2"
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    "_${COMP_WORDS[0]}"
    printf "%s\n" "${COMPREPLY[@]}"' _ "$dir" "$1" "$@" | LC_ALL=C sort | xargs
}

fail=0
expect() {  # expected offers, then the words of the line
  local expected=$1
  shift
  local got
  got=$(complete_line "$@")
  if [ "$got" != "$expected" ]; then
    echo "complete '$*': expected '$expected', got '$got'"
    fail=1
  fi
}

expect "show" dun7ctl sh
expect "--help --json --textconv" dun7ctl show --
expect "B.DUN a.dun c.txt sub" dun7ctl import ""
expect "B.DUN a.dun c.txt sub" dun7ctl import a.json -o ""
expect "B.DUN a.dun sub" dun7ctl show ""
expect "B.DUN a.dun sub" dun7ctl write --port dun7sim-1 --device 1 ""
expect "B.DUN a.dun c.txt sub" dun7ctl read -o ""
expect "" dun7ctl identify ""
expect "dun7sim-1" dun7ctl read --port dun7
expect "E N O" dun7ctl write --parity ""
expect "1 2" dun7ctl identify --stop ""
expect "" dun7ctl scan ""
expect "--from" dun7ctl scan --fr
expect "3 30 31" dun7ctl scan --to 3
expect "csv json md text" dun7ctl report --format ""
expect "B.DUN a.dun sub" dun7ctl report --format md ""
expect "3 30 31" dun7ctl read --device 3
expect "110 115200" dun7ctl read --baud 11
expect "" dun7ctl read --pause ""
expect "corrupt-store crc" dun7sim --fault c
expect "--fault --fault-count --foreign" dun7sim --f

# The offers against the programs' own words.
sorted() { tr ' ' '\n' | grep -v '^$' | LC_ALL=C sort -u | xargs; }
commands=$("$ctl" --help | sed -n 's/^  dun7ctl \([a-z]*\) .*/\1/p' | sorted)
expect "$(echo "$commands --help --version" | sorted)" dun7ctl ""
for command in $commands; do
  # The command's help names its options (and -h beside --help).
  options=$("$ctl" "$command" --help | grep -oE '(^|[ [(,|])--?[a-z][a-z-]*' | sed 's/^[^-]*//' |
    grep -vx -- '-h' | sorted)
  expect "$(echo "$options --help" | sorted)" dun7ctl "$command" -
done
# Only the usage and the option lines, which are indented; the prose names other programs' options.
options=$("$sim" --help | grep -E '^(usage:| )' | grep -oE '(^|[ [(,|])--?[a-z][a-z-]*' | sed 's/^[^-]*//' |
  grep -vx -- '-h' | sorted)
expect "$options" dun7sim -
variants=$("$sim" --variant 1/1 2>&1 | sed -n 's/.*исполнения: //p' | tr -d ',' | sorted)
[ -n "$variants" ] || { echo "dun7sim names no variants"; fail=1; }
expect "$variants" dun7sim --variant ""
exit $fail
