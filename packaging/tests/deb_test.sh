#!/usr/bin/env bash
# The Debian package made from the build: its name and version, the files of
# installed-files.txt under /usr, stripped programs, and Depends with the Qt libraries the
# programs link (found by dpkg-shlibdeps) plus the plugins and translations Qt loads at run time.
# Usage: deb_test.sh BUILD_DIR EXPECTED_LIST VERSION   Exit 77 (skipped) without dpkg-shlibdeps.
set -u
build=$1 expected=$2 version=$3
for tool in dpkg-deb dpkg-shlibdeps; do
  if ! command -v $tool >/dev/null; then
    echo "$tool is not installed; skipped"
    exit 77
  fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

if ! log=$(cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" 2>&1); then
  echo "$log"
  exit 1
fi
deb=("$out"/dun7-programmer_"$version"_*.deb)
if [ ! -f "${deb[0]}" ]; then
  echo "no dun7-programmer_${version}_*.deb: $(ls "$out")"
  exit 1
fi
deb=${deb[0]}

fail=0
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dun7-programmer ] || { echo "Package: $(field Package)"; fail=1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version)"; fail=1; }

depends=$(field Depends)
echo "Depends: $depends"
for package in qt6-qpa-plugins qt6-translations-l10n libqt6widgets6 libqt6serialport6 \
  libqt6printsupport6 libqt6gui6 libqt6core6 libc6 libstdc\\+\\+6; do
  if ! grep -qE "(^|, )$package( |,|$)" <<<"$depends"; then
    echo "Depends lacks $package"
    fail=1
  fi
done
if grep -qiE 'gtest|gmock|benchmark|libqt6test' <<<"$depends"; then
  echo "Depends names a test or benchmark library"
  fail=1
fi

if ! difference=$(diff <(sed 's|^|usr/|' "$expected") <(dpkg-deb -c "$deb" |
  awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | LC_ALL=C sort)); then
  echo "package contents differ from $expected (< missing, > not expected):"
  echo "$difference"
  fail=1
fi

if command -v file >/dev/null; then
  dpkg-deb -x "$deb" "$out/root"
  for program in "$out"/root/usr/bin/*; do
    kind=$(file -b "$program")
    if [[ $kind != *ELF* || $kind != *", stripped"* ]]; then
      echo "${program##*/}: $kind"
      fail=1
    fi
  done
fi
exit $fail
