#!/usr/bin/env bash
# The man pages format without a warning, and each one documents every option and command that
# its program's own help names, so that a new option cannot be left out of the page.
# Usage: man_pages_test.sh MAN_DIR DUN7PROG DUN7CTL DUN7SIM   Exit 77 (skipped) without groff.
set -u
man_dir=$1
declare -A program=([dun7prog]=$2 [dun7ctl]=$3 [dun7sim]=$4)
if ! command -v groff >/dev/null; then
  echo "groff is not installed; skipped"
  exit 77
fi

# Options a help text names: words that start with one or two dashes and a letter.
options_of() { grep -oE '(^|[ [(,|])--?[a-z][a-z-]*' | sed 's/^[^-]*//' | sort -u; }

fail=0
for name in dun7prog dun7ctl dun7sim; do
  page=$man_dir/$name.1
  warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$name.1: $warnings"
    fail=1
  fi
  # The page as text, with roff's escaped hyphens as plain ones.
  text=$(sed 's/\\-/-/g' "$page")
  helps=$("${program[$name]}" --help)
  if [ "$name" = dun7ctl ]; then
    commands=$(sed -n 's/^  dun7ctl \([a-z]*\) .*/\1/p' <<<"$helps" | sort -u)
    [ -n "$commands" ] || { echo "dun7ctl --help names no command"; fail=1; }
    for command in $commands; do
      helps+=$'\n'$("${program[$name]}" "$command" --help)
      if ! grep -qE "^\.BI? $command( |$)" <<<"$text"; then
        echo "$name.1: the command $command has no entry"
        fail=1
      fi
    done
  fi
  for option in $(options_of <<<"$helps"); do
    if ! grep -qE -- "(^|[ \"])$option([ \"]|,|$)" <<<"$text"; then
      echo "$name.1: $option is not documented"
      fail=1
    fi
  done
done
exit $fail
