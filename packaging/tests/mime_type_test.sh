#!/usr/bin/env bash
# The MIME type of scheme files: well-formed XML (checked against the shared-mime-info schema
# when one is installed), accepted by update-mime-database without a warning, and giving *.dun
# to our type without another type of the system claiming the same name.
# Usage: mime_type_test.sh PACKAGING_DIR   Exit 77 (skipped) without xmllint.
set -u
xml=$1/dun7-scheme.xml
type=application/x-dun7-scheme
if ! command -v xmllint >/dev/null; then
  echo "xmllint is not installed; skipped"
  exit 77
fi

fail=0
xmllint --noout "$xml" || fail=1
schema=$(find /usr/share -name 'shared-mime-info*.xsd' -o -name 'shared-mime-info*.rng' \
  2>/dev/null | head -n 1)
if [ -n "$schema" ]; then
  case $schema in
    *.rng) xmllint --noout --relaxng "$schema" "$xml" || fail=1 ;;
    *) xmllint --noout --schema "$schema" "$xml" || fail=1 ;;
  esac
else
  echo "no shared-mime-info schema under /usr/share; checked by update-mime-database only"
fi

if command -v update-mime-database >/dev/null; then
  data=$(mktemp -d)
  trap 'rm -rf "$data"' EXIT
  database=$data/mime
  mkdir -p "$database/packages"
  cp "$xml" "$database/packages/"
  # The folder is named in the search path, or the tool says that programs will not see it.
  if ! report=$(XDG_DATA_DIRS=$data XDG_DATA_HOME=$data update-mime-database "$database" 2>&1) ||
    [ -n "$report" ]; then
    echo "update-mime-database: ${report:-failed}"
    fail=1
  fi
  globs=$(grep -v '^#' "$database/globs2" 2>/dev/null)
  if [ "$globs" != "50:$type:*.dun" ]; then
    echo "globs: expected 50:$type:*.dun, got: $globs"
    fail=1
  fi
  if [ -s "$database/magic" ] && grep -qa "$type" "$database/magic"; then
    echo "a magic rule for $type: the file's first bytes are no signature"
    fail=1
  fi
  # Another type of the system with the same glob would share the files with ours.
  if [ -f /usr/share/mime/globs2 ] &&
    grep -v "^#" /usr/share/mime/globs2 | grep -v ":$type:" | grep -qi ':\*\.dun$'; then
    echo "*.dun is claimed by another type: $(grep -i ':\*\.dun$' /usr/share/mime/globs2)"
    fail=1
  fi
else
  echo "update-mime-database is not installed; the database is not built"
fi
exit $fail
