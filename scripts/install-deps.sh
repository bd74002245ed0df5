#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the programmer need, when missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-serialport-dev qt6-translations-l10n
  clang libclang-rt-dev libxcb1-dev strace
  qt6-qpa-plugins xvfb xauth x11-utils x11-apps fonts-dejavu-core poppler-utils
  # Keys and clicks for looking at dialogs on a virtual display by hand.
  xdotool
  # The window icon is rendered from its SVG at build time.
  librsvg2-bin
  # Checks of the desktop entry, MIME type and man pages, and the .deb (dpkg-shlibdeps).
  desktop-file-utils libxml2-utils shared-mime-info groff-base dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
