# Cross-builds the smaller libraries Tesaro links from Debian's sources into the prefix:
# libzip, libxlsxwriter, libsodium and SQLite. zlib comes from libz-mingw-w64-dev.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

cmake_library() {  # NAME SOURCE [CMAKE OPTIONS...]
  local name=$1 src=$2; shift 2
  local build="$WIN_BUILD/$name"
  rm -rf "$build"
  logged "$name-configure" cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" -DTESARO_WINDOWS_PREFIX="$WIN_PREFIX" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$WIN_PREFIX" "$@"
  logged "$name-build" "${NICE[@]}" cmake --build "$build" -j"$WIN_JOBS"
  logged "$name-install" cmake --install "$build"
}

build_libzip() {
  installed libzip && return 0
  cmake_library libzip "$(debian_source libzip)" -DBUILD_SHARED_LIBS=ON \
    -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_OPENSSL=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_WINDOWS_CRYPTO=ON \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  mark_installed libzip
}

build_libxlsxwriter() {
  installed libxlsxwriter && return 0
  cmake_library libxlsxwriter "$(debian_source libxlsxwriter)" -DBUILD_SHARED_LIBS=ON -DUSE_SYSTEM_MINIZIP=OFF
  mark_installed libxlsxwriter
}

build_libsodium() {
  installed libsodium && return 0
  local src build="$WIN_BUILD/libsodium"
  src=$(debian_source libsodium)
  rm -rf "$build" && cp -a "$src" "$build"
  (cd "$build" && logged libsodium-autoreconf autoreconf -ivf)
  (cd "$build" && logged libsodium-configure ./configure --host="$WIN_HOST" CC="$WIN_CC" \
    --prefix="$WIN_PREFIX" --disable-static --enable-shared)
  (cd "$build" && logged libsodium-build "${NICE[@]}" make -j"$WIN_JOBS")
  (cd "$build" && logged libsodium-install make install)
  mark_installed libsodium
}

# The amalgamation (sqlite3.c) is made by the host's configure and make; one cross compile
# turns it into sqlite3.dll with its import library.
build_sqlite() {
  installed sqlite && return 0
  local src build="$WIN_BUILD/sqlite"
  src=$(debian_source sqlite3)
  rm -rf "$build" && mkdir -p "$build/host"
  (cd "$build/host" && logged sqlite-amalgamation sh -c "'$src/configure' --disable-tcl >/dev/null && make sqlite3.c sqlite3.h")
  (cd "$build/host" && logged sqlite-build "${NICE[@]}" "$WIN_CC" -O2 -shared -o sqlite3.dll sqlite3.c \
    -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 "-DSQLITE_API=__declspec(dllexport)" \
    -Wl,--out-implib,libsqlite3.dll.a)
  mkdir -p "$WIN_PREFIX/include" "$WIN_PREFIX/lib" "$WIN_PREFIX/bin"
  cp "$build/host/sqlite3.h" "$WIN_PREFIX/include/"
  cp "$build/host/libsqlite3.dll.a" "$WIN_PREFIX/lib/"
  cp "$build/host/sqlite3.dll" "$WIN_PREFIX/bin/"
  mark_installed sqlite
}

build_libraries() {
  build_libzip
  build_libxlsxwriter
  build_libsodium
  build_sqlite
}
