# Cross-builds Qt 6 Base (Core, Gui, Widgets, PrintSupport, Test and the Windows platform
# plugin) from Debian's qt6-base source into the prefix. The host's Qt tools (moc, uic, rcc)
# come from the installed qt6-base-dev-tools.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

build_qt() {
  installed qt && return 0
  local src build="$WIN_BUILD/qt"
  src=$(debian_source qt6-base)
  rm -rf "$build" && mkdir -p "$build"
  # Debian's repack has no wintab.h, hence no tablet events. Direct2D stays on: without it
  # Qt6PrintSupport.dll does not link in 6.4. FreeType gives the offscreen platform plugin.
  cd "$build"
  logged qt-configure "${NICE[@]}" "$src/configure" -prefix "$WIN_PREFIX/qt" \
    -xplatform win32-g++ -qt-host-path /usr -release -shared \
    -nomake examples -nomake tests -no-opengl -no-dbus \
    -qt-zlib -qt-pcre -qt-harfbuzz -qt-libpng -qt-libjpeg -qt-freetype \
    -no-feature-network -no-feature-sql -no-feature-tabletevent -- \
    -DCMAKE_TOOLCHAIN_FILE="$WIN_TOOLCHAIN_FILE" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  logged qt-build "${NICE[@]}" cmake --build "$build" -j"$WIN_JOBS"
  logged qt-install cmake --install "$build"
  mark_installed qt
  cd "$WIN_ROOT"
}
