# Cross-builds Tesaro itself (programs, the two reference libraries and the tests) against the
# prefix. The help file comes from a small build for this machine, since the cross build cannot
# run the tool that writes it. The tests' emulator is Wine.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WIN_TESARO_BUILD="${TESARO_WINDOWS_BUILD_DIR:-$WIN_ROOT/build/windows}"
WIN_HOST_HELP_BUILD="$WIN_ROOT/build/windows-host-help"

# The pkg-config files of the prefix (and of Debian's mingw zlib), never the host's.
write_sqlite_pc() {
  mkdir -p "$WIN_PREFIX/lib/pkgconfig"
  cat >"$WIN_PREFIX/lib/pkgconfig/sqlite3.pc" <<PC
prefix=$WIN_PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: 3.40.1
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
PC
}

build_host_help() {
  logged help-configure cmake -S "$WIN_ROOT" -B "$WIN_HOST_HELP_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTESARO_BUILD_TESTS=OFF -DTESARO_BUILD_BENCH=OFF
  logged help-build "${NICE[@]}" cmake --build "$WIN_HOST_HELP_BUILD" --target tesaro_help_file -j"$WIN_JOBS"
}

# With no arguments the programs, the libraries and the help file; "all" adds the tests.
build_tesaro() {
  local targets=(tesaro tesaro-admin VlmLogin PersInfoLib tesaro_help_file)
  [[ "${1:-}" == all ]] && targets=(all)
  write_sqlite_pc
  build_host_help
  export PKG_CONFIG_LIBDIR="$WIN_PREFIX/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig"
  export PKG_CONFIG_PATH=""
  # A second run after a change compiles only what changed, also after a fresh configure.
  local launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  logged tesaro-configure cmake -S "$WIN_ROOT" -B "$WIN_TESARO_BUILD" -G Ninja "${launcher[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" -DTESARO_WINDOWS_PREFIX="$WIN_PREFIX" \
    -DCMAKE_PREFIX_PATH="$WIN_PREFIX/qt;$WIN_PREFIX" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DCMAKE_BUILD_TYPE=Release \
    -DTESARO_BUILD_BENCH=OFF -DTESARO_BUILD_TESTS=ON \
    -DTESARO_HOST_HELP_PDF="$WIN_HOST_HELP_BUILD/src/app/Tesaro.pdf"
  logged "tesaro-build-${1:-programs}" "${NICE[@]}" cmake --build "$WIN_TESARO_BUILD" -j"$WIN_JOBS" --target "${targets[@]}"
}
