#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; asks apt only for what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-14-dev lld
  libgtest-dev libgmock-dev libbenchmark-dev libpugixml-dev libssl-dev unzip
  zlib1g-dev libzip-dev uuid-dev
  libpng-dev libjpeg-dev libgif-dev libtiff-dev libmagickcore-6.q16-dev libmagickcore-6.q16-6-extra
  libfontconfig-dev libfreetype-dev libcairo2-dev fonts-dejavu-core
  libcurl4-openssl-dev python3-pyftpdlib openssh-server openssh-client
  zip openssl
  # Tests only: they run Lua texts (the program's syntax check is its own).
  liblua5.1-0-dev
  libhunspell-dev hunspell-en-us
  gcc-mingw-w64-i686 osslsigncode
  libwxgtk3.2-dev libgtk-3-dev libx11-dev xvfb xauth openbox desktop-file-utils xdg-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
