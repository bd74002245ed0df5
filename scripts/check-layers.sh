#!/usr/bin/env bash
# Checks the layering of the sources by their #include lines; no build needed.
#   - the Qt-free core (common, model, grid, link, transfer, schemefile, sim but not sim/app, cli)
#     includes no Qt header;
#   - only platform/, sim/app/ and shell/ (and tests/, bench/) include operating-system headers;
#   - each core folder includes only the folders it may use (and the headers of platform/files/);
#   - the headers of platform/files/ include no Qt and no operating-system header.
# Usage: scripts/check-layers.sh [source-root]   Exit 0 when clean, 1 with one line per fault.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# What each core folder may include besides itself. cli reaches the machine's serial port (and
# the port list) through the platform layer, but only from its main.cpp: the library the tests
# run stays Qt-free.
declare -A may_use=(
  [common]=""
  [model]="common"
  [grid]="model common"
  [link]="common"
  [transfer]="link model common"
  [schemefile]="model common"
  [sim]="link model schemefile common"
  [cli]="common model link transfer schemefile"
)
declare -A file_may_include=(
  [cli/main.cpp]="platform/qt_serial_port.h platform/serial_port_list.h platform/console.h"
)
# Every core folder may include the headers of platform/files/ and nothing else of platform/:
# reading and durably replacing files takes system calls (flushes, unnamed files, signals), which
# live in that folder's sources; its headers are plain C++ without Qt or system headers.
core_may_include='^platform/files/[^/]+\.h$'

top_folders="common model grid link transfer schemefile sim cli editor shell print platform"

# Known exceptions, one "file|include" a line, each with the reason in a comment. Keep it empty.
allowed=(
)

qt_header='^<(Qt?[A-Za-z]|q[a-z_]*\.h>)'
os_header='^<(unistd\.h|fcntl\.h|sys/|termios\.h|windows\.h|winsock2?\.h|ws2tcpip\.h|winreg\.h|pty\.h|util\.h|libutil\.h|utmp\.h|poll\.h|dirent\.h|pwd\.h|grp\.h|signal\.h|spawn\.h|pthread\.h|dlfcn\.h|libgen\.h|syslog\.h|netdb\.h|netinet/|arpa/|linux/|asm/|mach/|io\.h|direct\.h|shlobj\.h)'
include_line='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]*[>"])'

faults=0
report() {  # file line include why
  local entry
  for entry in "${allowed[@]+"${allowed[@]}"}"; do
    [[ "$entry" == "$1|$3" ]] && return 0
  done
  echo "check-layers: $1:$2: #include $3: $4" >&2
  faults=$((faults + 1))
}

# Every #include of the sources outside the tests, benchmarks and build folders, in one pass:
# a process per line would make the check slower than the build step it guards.
includes() {
  local folders=()
  local entry
  for entry in *; do
    [[ -d "$entry" && "$entry" != build* && "$entry" != tests && "$entry" != bench ]] &&
      folders+=("$entry")
  done
  ((${#folders[@]} > 0)) || return 0
  grep -rnE --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.cc' \
    '^[[:space:]]*#[[:space:]]*include' "${folders[@]}" || true
}

while IFS= read -r hit; do
  [[ "$hit" =~ $include_line ]] || continue
  file=${BASH_REMATCH[1]}
  line=${BASH_REMATCH[2]}
  include=${BASH_REMATCH[3]}
  top=${file%%/*}
  in_app=false
  [[ "$file" == sim/app/* ]] && in_app=true
  core=false
  if [[ -v may_use[$top] ]] && ! $in_app; then core=true; fi
  os_allowed=false
  if [[ "$top" == platform || "$top" == shell ]] || $in_app; then os_allowed=true; fi

  # The core includes these headers, so they keep to what the core may include.
  if [[ "$file" =~ $core_may_include ]] &&
    [[ "$include" =~ $qt_header || "$include" =~ $os_header ]]; then
    report "$file" "$line" "$include" "a header of platform/files/ is included by the core"
  fi
  if $core && [[ "$include" =~ $qt_header ]]; then
    report "$file" "$line" "$include" "Qt header in the Qt-free core ($top/)"
  fi
  if ! $os_allowed && [[ "$include" =~ $os_header ]]; then
    report "$file" "$line" "$include" \
      "operating-system header outside platform/, sim/app/ and shell/"
  fi
  # sim/app keeps to sim's uses; only its headers are free.
  if [[ -v may_use[$top] ]] && [[ "$include" =~ ^\"([a-z_]+)/ ]]; then
    used=${BASH_REMATCH[1]}
    [[ " $top_folders " == *" $used "* ]] || continue
    [[ "$used" == "$top" ]] && continue
    [[ " ${may_use[$top]} " == *" $used "* ]] && continue
    header=${include//\"/}
    [[ "$header" =~ $core_may_include ]] && continue
    [[ " ${file_may_include[$file]-} " == *" $header "* ]] && continue
    report "$file" "$line" "$include" "$top/ may use only: ${may_use[$top]:-nothing}"
  fi
done < <(includes)

if ((faults > 0)); then
  echo "check-layers: $faults include(s) break the layering (see README.md, Layout)" >&2
  exit 1
fi
echo "check-layers: layering holds"
