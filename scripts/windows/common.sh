# Shared settings of the Windows build scripts: the cache folders, the cross compilers and
# small helpers. Sourced, never run.
# shellcheck shell=bash disable=SC2034
set -euo pipefail

WIN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WIN_SCRIPTS="$WIN_ROOT/scripts/windows"
WIN_CACHE="${TESARO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tesaro-windows}"
WIN_SOURCES="$WIN_CACHE/sources"
WIN_BUILD="$WIN_CACHE/build"
WIN_PREFIX="$WIN_CACHE/prefix"
WIN_LOGS="$WIN_CACHE/logs"
WIN_JOBS="${TESARO_WINDOWS_JOBS:-2}"
WIN_HOST=x86_64-w64-mingw32
WIN_CC=x86_64-w64-mingw32-gcc-posix
WIN_CXX=x86_64-w64-mingw32-g++-posix
WIN_TOOLCHAIN_FILE="$WIN_SCRIPTS/mingw-w64-x86_64.cmake"
WIN_GCC_RUNTIME=/usr/lib/gcc/x86_64-w64-mingw32/12-posix
WIN_MINGW_LIB=/usr/x86_64-w64-mingw32/lib
mkdir -p "$WIN_SOURCES" "$WIN_BUILD" "$WIN_PREFIX" "$WIN_LOGS"

# Long builds share the machine with others: lowest priority.
NICE=(nice -n "${TESARO_WINDOWS_NICE:-19}")

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi

say() { printf '[%s] %s\n' "$(date -u +%H:%M:%S)" "$*"; }
die() { printf 'package-windows: %s\n' "$*" >&2; exit 1; }

# Runs "$@" with its output in $WIN_LOGS/NAME.log, prints how long it took, and shows the log's
# end when it fails.
logged() {
  local name=$1; shift
  local log="$WIN_LOGS/$name.log" start=$SECONDS
  say "$name: started (log $log)"
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    die "$name failed after $((SECONDS - start)) s; see $log"
  fi
  say "$name: done in $((SECONDS - start)) s"
}

# Fetches a Debian source package into $WIN_SOURCES/NAME (once) and prints its folder.
debian_source() {
  local package=$1 dir="$WIN_SOURCES/$1"
  if [[ ! -f "$dir/.complete" ]]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -q "$package" >/dev/null) || die "apt-get source $package failed"
    touch "$dir/.complete"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# A stamp marks a dependency installed whole into the prefix; it is written last.
installed() { [[ -f "$WIN_PREFIX/.stamps/$1" ]]; }
mark_installed() { mkdir -p "$WIN_PREFIX/.stamps"; date -u >"$WIN_PREFIX/.stamps/$1"; }
