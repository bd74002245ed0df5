#!/usr/bin/env bash
# `cmake --install` into a fresh prefix puts exactly the files of installed-files.txt there (no
# test, benchmark or library), the installed programs run from it, and the icon drawings are
# in the folders of their sizes.
# Usage: install_test.sh BUILD_DIR EXPECTED_LIST
set -u
build=$1 expected=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if ! log=$(cmake --install "$build" --prefix "$prefix" 2>&1); then
  echo "$log"
  exit 1
fi
fail=0
if ! difference=$(diff "$expected" <(cd "$prefix" && find . ! -type d | sed 's|^\./||' |
  LC_ALL=C sort)); then
  echo "installed files differ from $expected (< missing, > not expected):"
  echo "$difference"
  fail=1
fi

for program in dun7prog dun7ctl dun7sim; do
  if ! out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$prefix/bin/$program" --version 2>&1) || [[ $out != "$program "* ]]; then
    echo "installed $program --version: $out"
    fail=1
  fi
done

if command -v file >/dev/null; then
  for png in "$prefix"/share/icons/hicolor/*/apps/dun7prog.png; do
    size=${png%/apps/*}
    size=${size##*/}
    if ! file "$png" | grep -q "PNG image data, ${size/x/ x }"; then
      echo "$png: $(file -b "$png")"
      fail=1
    fi
  done
fi
exit $fail
