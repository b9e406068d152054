#!/usr/bin/env bash
# Makes the Windows x64 package of Tesaro on Debian: installs the mingw-w64 toolchain and Wine,
# cross-builds Qt, the Firebird client and the other libraries from Debian's sources (once;
# they are kept under ~/.cache/tesaro-windows and rebuilt only when missing), cross-builds
# Tesaro and zips it as build/tesaro-windows-x64.zip.
#   scripts/package-windows.sh               the zip
#   scripts/package-windows.sh dependencies  only the cached dependencies
#   scripts/package-windows.sh tests         the zip, then the test suite under Wine against
#                                            a Firebird server on loopback
#   scripts/package-windows.sh smoke         the zip, then the packaged program under Wine on a
#                                            seeded server register (screenshot, .xlsx export)
# TESARO_WINDOWS_JOBS sets the parallel jobs (default 2), TESARO_WINDOWS_NICE their niceness
# (default 19: the lowest priority). Separate from .ci/run: Qt alone
# takes about half an hour to build.
set -euo pipefail
WIN_SCRIPTS="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/windows"
source "$WIN_SCRIPTS/toolchain.sh"
source "$WIN_SCRIPTS/qt.sh"
source "$WIN_SCRIPTS/firebird.sh"
source "$WIN_SCRIPTS/libraries.sh"
source "$WIN_SCRIPTS/tesaro.sh"
source "$WIN_SCRIPTS/package.sh"
source "$WIN_SCRIPTS/wine.sh"

mode=${1:-package}
start=$SECONDS
install_toolchain
build_qt
build_firebird
build_libraries
say "dependencies ready ($((SECONDS - start)) s so far)"
[[ "$mode" == dependencies ]] && exit 0
build_tesaro
make_package
case "$mode" in
  package) ;;
  tests) build_tesaro all && run_windows_tests ;;
  smoke) run_smoke ;;
  *) die "unknown mode $mode (dependencies, tests, smoke)" ;;
esac
say "done in $((SECONDS - start)) s"
