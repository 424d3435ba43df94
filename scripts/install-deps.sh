#!/usr/bin/env bash
# Installs the Debian packages that Murgo needs, only when some are missing.
# Usage: scripts/install-deps.sh [--tests]
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev libgl-dev)
if [ "${1:-}" = "--tests" ]; then
  # The reference tools that the tests compare against: GNU as for 68HC11/68HC12, srecord, the
  # SDCC 6808 assembler and simulator; pdftoppm (poppler-utils) renders printed pages to pictures.
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev binutils-m68hc1x srecord sdcc sdcc-ucsim
             poppler-utils)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
