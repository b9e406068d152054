# Cross-builds Qt 6 Base (Core, Gui, Widgets, PrintSupport, Test and the Windows platform
# plugin) from Debian's qt6-base source into the prefix. The host's Qt tools (moc, uic, rcc)
# come from the installed qt6-base-dev-tools.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# Every folder of the build but the Direct2D platform plugin, a second build of the Windows
# platform that Tesaro does not use.
QT_TARGETS=(Platform doc/all src/tools/all src/entrypoint/all src/3rdparty/all src/corelib/all src/concurrent/all
  src/xml/all src/gui/all src/widgets/all src/platformsupport/all src/testlib/all src/printsupport/all
  src/android/all src/plugins/platforminputcontexts/all src/plugins/platformthemes/all
  src/plugins/imageformats/all src/plugins/generic/all src/plugins/styles/all src/plugins/printsupport/all
  src/plugins/platforms/minimal/all src/plugins/platforms/offscreen/all src/plugins/platforms/windows/all)

build_qt() {
  installed qt && return 0
  local src build="$WIN_BUILD/qt"
  src=$(debian_source qt6-base)
  # A configured build that was stopped part way goes on where it stopped.
  if [[ ! -f "$build/.configured" ]]; then
    rm -rf "$build" && mkdir -p "$build"
    configure_qt "$src" "$build"
  fi
  # Its install step goes with the Direct2D plugin.
  logged qt-build "${NICE[@]}" cmake --build "$build" -j"$WIN_JOBS" --target "${QT_TARGETS[@]}"
  sed -i '/platforms\/direct2d\/cmake_install.cmake/d' "$build/src/plugins/platforms/cmake_install.cmake"
  logged qt-install cmake --install "$build"
  mark_installed qt
}

configure_qt() {  # SOURCE BUILD
  local src=$1 build=$2
  # Debian's repack has no wintab.h, hence no tablet events. Direct2D stays on: without it
  # Qt6PrintSupport.dll does not link in 6.4. FreeType gives the offscreen platform plugin.
  cd "$build" || return 1
  logged qt-configure "${NICE[@]}" "$src/configure" -prefix "$WIN_PREFIX/qt" \
    -xplatform win32-g++ -qt-host-path /usr -release -shared \
    -nomake examples -nomake tests -no-opengl -no-dbus \
    -qt-zlib -qt-pcre -qt-harfbuzz -qt-libpng -qt-libjpeg -qt-freetype \
    -no-feature-network -no-feature-sql -no-feature-tabletevent -- \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  touch "$build/.configured"
  cd "$WIN_ROOT"
}
