#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Pelagor needs.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  libgcab-dev gcab cabextract libssl-dev
  fontconfig fonts-liberation fonts-dejavu-core
  poppler-utils unrtf locales
  xvfb openbox xdotool x11-apps x11-utils netpbm python3
  desktop-file-utils shared-mime-info faketime
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  fi
fi

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The tests run number parsing and formatting under a locale whose decimal separator is ",".
if ! locale -a 2>/dev/null | grep -qi '^it_IT\.utf8$'; then
  if [ "$(id -u)" -ne 0 ] && [ -z "$SUDO" ]; then
    echo "setup: generating the it_IT.UTF-8 locale needs root" >&2
    exit 1
  fi
  echo "setup: generating the it_IT.UTF-8 locale"
  if [ -f /etc/locale.gen ] && grep -q '^# *it_IT.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(it_IT.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^it_IT.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'it_IT.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen
fi
