#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a word, and names the icon and the
# MIME type that the package installs beside it.
# Usage: desktop_entry_test.sh PACKAGING_DIR   Exit 77 (skipped) without desktop-file-validate.
set -u
dir=$1
entry=$dir/dun7prog.desktop
if ! command -v desktop-file-validate >/dev/null; then
  echo "desktop-file-validate is not installed; skipped"
  exit 77
fi

fail=0
# Hints and warnings count: a desktop may ignore an entry it warns about.
if ! report=$(desktop-file-validate "$entry" 2>&1) || [ -n "$report" ]; then
  echo "desktop-file-validate: ${report:-failed}"
  fail=1
fi

value() { sed -n "s/^$1=//p" "$entry"; }
icon=$(value Icon)
if [ ! -f "$dir/$icon.svg" ]; then
  echo "Icon=$icon, but there is no $icon.svg to install"
  fail=1
fi
types=$(value MimeType)
for type in ${types//;/ }; do
  if ! grep -q "<mime-type type=\"$type\">" "$dir/dun7-scheme.xml"; then
    echo "MimeType $type is not declared in dun7-scheme.xml"
    fail=1
  fi
done
[ -n "$types" ] || { echo "no MimeType: the file manager would not offer the programmer"; fail=1; }
# %f: the file manager hands over one file, which the programmer opens after the password.
[[ $(value Exec) == "dun7prog %f" ]] || { echo "Exec=$(value Exec)"; fail=1; }
# An operator searching the menu in Latin letters for the port finds the programmer, whatever
# the desktop's language.
for key in Keywords 'Keywords\[ru\]'; do
  for word in COM RS-485; do
    [[ ";$(value "$key")" == *";$word;"* ]] || { echo "$key lacks $word"; fail=1; }
  done
done
exit $fail
