# Installs the cross toolchain, Wine and what the dependency builds need on the host, and makes
# Debian's source packages reachable (a deb-src entry beside the configured archive).
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WIN_PACKAGES=(
  mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix wine wine64 ninja-build dpkg-dev
  libz-mingw-w64-dev cmake pkg-config autoconf automake libtool tcl
  # host tools the Qt and Firebird builds run
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libicu-dev firebird-dev firebird3.0-utils
  libtommath-dev zlib1g-dev libncurses-dev libedit-dev
  xvfb xauth x11-utils imagemagick unzip zip libreoffice-calc-nogui
  # what the tests under Wine read the documents with and draw them in
  poppler-utils fonts-dejavu-core fonts-liberation
)

ensure_deb_src() {
  if grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  say "adding deb-src entries for the configured Debian archive"
  $SUDO tee /etc/apt/sources.list.d/tesaro-deb-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $SUDO apt-get update -q
}

install_toolchain() {
  ensure_deb_src
  local missing=() p
  for p in "${WIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    $SUDO apt-get update -q
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
  command -v "$WIN_CXX" >/dev/null || die "$WIN_CXX is missing after installing the toolchain"
}
