#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need, skipping those present.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-scxml-dev qt6-serialport-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libgl-dev libcurl4-openssl-dev libbenchmark-dev
  qt6-qpa-plugins fonts-dejavu-core
  python3-pyftpdlib desktop-file-utils
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
