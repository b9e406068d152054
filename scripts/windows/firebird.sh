# Cross-builds the Firebird client library (fbclient.dll) from Debian's firebird3.0 source
# with upstream's CMake build (target yvalve). Debian's repack strips what upstream ships
# pre-made, so the host prepares it first: libtommath's source, ICU's headers, autoconfig.h.in
# (autoheader), the SQL parser's header (btyacc), the interface header (cloop) and the two
# embedded-SQL sources of the client (the host's gpre against an empty database).
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

FB_PATCHES="$WIN_SCRIPTS/patches/firebird"

prepare_firebird_tree() {  # TREE NATIVE
  local tree=$1 native=$2
  # libtommath and ICU's headers (only the headers: the client loads no ICU).
  cp "$(debian_source libtommath)"/*.[ch] "$tree/extern/libtommath/" 2>/dev/null ||
    { mkdir -p "$tree/extern/libtommath" && cp "$(debian_source libtommath)"/*.[ch] "$tree/extern/libtommath/"; }
  mkdir -p "$tree/extern/icu/include"
  cp -r /usr/include/unicode "$tree/extern/icu/include/"
  # autoconfig.h.in for CMake: autoheader's template with each #undef made a #cmakedefine.
  mkdir -p "$tree/builds/make.new/config"
  (cd "$tree" && autoheader -f)
  # The folders configure would set are strings, empty unless given; the names are strings too.
  local folders="FB_BINDIR|FB_SBINDIR|FB_CONFDIR|FB_LIBDIR|FB_INCDIR|FB_DOCDIR|FB_UDFDIR|FB_SAMPLEDIR|FB_SAMPLEDBDIR"
  folders+="|FB_HELPDIR|FB_INTLDIR|FB_MISCDIR|FB_SECDBDIR|FB_MSGDIR|FB_LOGDIR|FB_GUARDDIR|FB_PLUGDIR"
  local names="FB_IPC_NAME|FB_LOGFILENAME|FB_PREFIX|FB_SERVICE_NAME|SHRLIB_EXT"
  # CASE_SENSITIVITY is "true" or "false", a value that must be defined either way.
  sed -E -e "s/^#undef ($folders)\b.*$/#define \1 \"@\1@\"/" \
    -e 's/^#undef (CASE_SENSITIVITY)\b.*$/#define \1 @\1@/' \
    -e "s/^#undef ($names)\b.*$/#cmakedefine \1 \"@\1@\"/" \
    -e 's/^#undef ([A-Za-z0-9_]+).*$/#cmakedefine \1 @\1@/' \
    "$tree/builds/make.new/config/config.h.in" >"$tree/src/include/gen/autoconfig.h.in"
  # MinGW fixes (see the patch files for why).
  local patch
  for patch in "$FB_PATCHES"/*.patch; do
    patch -d "$tree" -p1 --forward <"$patch"
  done
  # Debian's repack drops the sources of the Windows installer tools; the client needs none.
  sed -i 's/^if (WIN32)$/if (FALSE)/' "$tree/src/utilities/CMakeLists.txt"
  # Upstream's CMake build compiles everything as a development build; fbclient is a release.
  sed -i 's/^add_definitions(-DDEV_BUILD)$//' "$tree/CMakeLists.txt"

  # Host tools: btyacc makes the parser header, cloop the interface header.
  mkdir -p "$native/tools" "$native/src/include/gen" "$native/src/yvalve" "$native/src/dsql"
  gcc -O1 -w -o "$native/tools/btyacc" "$tree"/extern/btyacc/*.c
  g++ -O1 -w -o "$native/tools/cloop" "$tree"/extern/cloop/src/cloop/*.cpp
  (cd "$native/src" &&
    sed -n '/%type .*/p' "$tree/src/dsql/parse.y" >types.y &&
    sed 's/%type .*//' "$tree/src/dsql/parse.y" >y.y &&
    "$native/tools/btyacc" -l -d -S "$tree/src/dsql/btyacc_fb.ske" y.y &&
    cp y_tab.h include/gen/parse.h && cp y_tab.c dsql/parse.cpp)
  "$native/tools/cloop" "$tree/src/include/firebird/FirebirdInterface.idl" c++ \
    "$tree/src/include/firebird/IdlFbInterfaces.h" IDL_FB_INTERFACES_H Firebird I
  # gpre reads the system tables' shapes from a database: an empty one made by the host's isql.
  local metadata="$native/metadata"
  mkdir -p "$metadata"
  rm -f "$metadata/yachts.lnk"
  echo "create database '$metadata/yachts.lnk';" | isql-fb -q
  local epp
  for epp in array blob; do
    gpre -n -m -b "$metadata/" "$tree/src/yvalve/$epp.epp" "$native/src/yvalve/$epp.epp.master.cpp"
  done
}

build_firebird() {
  installed fbclient && return 0
  local src tree="$WIN_BUILD/firebird/tree" native="$WIN_BUILD/firebird/native" build="$WIN_BUILD/firebird/build"
  src=$(debian_source firebird3.0)
  rm -rf "$WIN_BUILD/firebird" && mkdir -p "$WIN_BUILD/firebird"
  cp -a "$src" "$tree"
  logged fbclient-prepare prepare_firebird_tree "$tree" "$native"
  # MinGW's import libraries and headers are lower case; the sources name some capitalised.
  local shims="$WIN_BUILD/firebird/shims"
  mkdir -p "$shims/lib" "$shims/include"
  ln -sf "$WIN_MINGW_LIB/libws2_32.a" "$shims/lib/libWs2_32.a"
  local header lower
  grep -rhoE '#\s*include\s*<[A-Za-z0-9_]*[A-Z][A-Za-z0-9_]*\.h>' "$tree/src" | sed -E 's/.*<(.*)>/\1/' | sort -u |
    while read -r header; do
      lower=$(tr 'A-Z' 'a-z' <<<"$header")
      if [[ -f "/usr/share/mingw-w64/include/$lower" ]]; then ln -sf "/usr/share/mingw-w64/include/$lower" "$shims/include/$header"; fi
    done
  logged fbclient-configure cmake -S "$tree" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" -DCMAKE_BUILD_TYPE=Release \
    -DNATIVE_BUILD_DIR="$native" -DICU_EXTRACT=true -DZLIB_EXTRACT=true \
    -DFB_ALIGNMENT=8 -DFB_DOUBLE_ALIGN=8 \
    -DCMAKE_CXX_FLAGS="-I$shims/include -w" -DCMAKE_C_FLAGS="-I$shims/include -w" \
    -DCMAKE_SHARED_LINKER_FLAGS="-L$shims/lib -static-libgcc -static-libstdc++"
  logged fbclient-build "${NICE[@]}" cmake --build "$build" --target yvalve -j"$WIN_JOBS"
  mkdir -p "$WIN_PREFIX/bin" "$WIN_PREFIX/lib" "$WIN_PREFIX/include"
  x86_64-w64-mingw32-strip -o "$WIN_PREFIX/bin/fbclient.dll" "$build/firebird/fbclient.dll"
  cp "$build/src/libfbclient.dll.a" "$WIN_PREFIX/lib/"
  rm -rf "$WIN_PREFIX/include/firebird"
  cp -r "$tree/src/include/firebird" "$WIN_PREFIX/include/firebird"
  # The public ibase.h is upstream's, merged with the types it includes at install time; the
  # host's copy of the same version is that file.
  cp /usr/include/ibase.h /usr/include/iberror.h "$WIN_PREFIX/include/"
  mark_installed fbclient
}
