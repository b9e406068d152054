# Gathers the Windows program into a folder and zips it: the programs, the two reference
# libraries, fbclient.dll, the libraries they load (found by following each DLL's imports,
# so only what is used goes in), the Qt plugins the program needs, the mingw runtime, the card
# template, the help file, Qt's Bulgarian translations and README-Windows.txt.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$WIN_SCRIPTS/tesaro.sh"

WIN_PACKAGE_NAME=tesaro-windows-x64
WIN_ZIP="${TESARO_WINDOWS_ZIP:-$WIN_ROOT/build/$WIN_PACKAGE_NAME.zip}"

# Where the DLLs a program imports may come from; anything not found here is Windows' own.
dll_folders() {
  echo "$WIN_PREFIX/qt/bin" "$WIN_PREFIX/bin" "$WIN_GCC_RUNTIME" "$WIN_MINGW_LIB" /usr/x86_64-w64-mingw32/bin
}

find_dll() {
  local name=$1 folder match
  for folder in $(dll_folders); do
    match=$(find "$folder" -maxdepth 1 -iname "$name" -print -quit 2>/dev/null)
    [[ -n "$match" ]] && { echo "$match"; return 0; }
  done
  return 1
}

# Copies into $1 every non-system DLL that the files in $1 (and their plugins) import, until
# nothing new is needed.
copy_imported_dlls() {
  local stage=$1 changed=1 file name found
  while ((changed)); do
    changed=0
    while IFS= read -r file; do
      while IFS= read -r name; do
        [[ -e "$stage/$name" ]] && continue
        if found=$(find_dll "$name"); then
          cp "$found" "$stage/$name"
          changed=1
        fi
      done < <(x86_64-w64-mingw32-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
    done < <(find "$stage" -iname '*.exe' -o -iname '*.dll')
  done
}

make_package() {
  local build="$WIN_TESARO_BUILD" stage="$WIN_BUILD/package/$WIN_PACKAGE_NAME" qt="$WIN_PREFIX/qt"
  rm -rf "$WIN_BUILD/package" && mkdir -p "$stage"
  cp "$build/src/app/tesaro.exe" "$build/tools/tesaro-admin.exe" \
    "$build/src/app/VlmLogin.dll" "$build/src/app/PersInfoLib.dll" \
    "$build/src/app/Tesaro_card.rtf" "$build/src/app/Tesaro.pdf" "$stage/"
  cp "$WIN_PREFIX/bin/fbclient.dll" "$stage/"
  # The plugins the program uses: the Windows platform (and the two without a display, for
  # scripted runs), the native style, the image formats of its icons.
  mkdir -p "$stage/plugins/platforms" "$stage/plugins/styles" "$stage/plugins/imageformats"
  cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qminimal.dll" "$stage/plugins/platforms/"
  [[ -f "$qt/plugins/platforms/qoffscreen.dll" ]] && cp "$qt/plugins/platforms/qoffscreen.dll" "$stage/plugins/platforms/"
  cp "$qt/plugins/styles/"*.dll "$stage/plugins/styles/" 2>/dev/null || true
  for format in qico qjpeg qgif; do
    [[ -f "$qt/plugins/imageformats/$format.dll" ]] && cp "$qt/plugins/imageformats/$format.dll" "$stage/plugins/imageformats/"
  done
  copy_imported_dlls "$stage"
  # Qt's own dialogs in Bulgarian, found through qt.conf beside the program.
  mkdir -p "$stage/translations"
  cp /usr/share/qt6/translations/qtbase_bg.qm "$stage/translations/"
  printf '[Paths]\r\nPrefix=.\r\nPlugins=plugins\r\nTranslations=translations\r\n' >"$stage/qt.conf"
  sed 's/$/\r/' "$WIN_SCRIPTS/README-Windows.txt" >"$stage/README-Windows.txt"
  x86_64-w64-mingw32-strip --strip-unneeded "$stage"/*.exe "$stage"/VlmLogin.dll "$stage"/PersInfoLib.dll
  mkdir -p "$(dirname "$WIN_ZIP")"
  rm -f "$WIN_ZIP.part"
  (cd "$WIN_BUILD/package" && zip -qr9 "$WIN_ZIP.part" "$WIN_PACKAGE_NAME")
  mv -f "$WIN_ZIP.part" "$WIN_ZIP"  # whole or not at all
  say "package: $WIN_ZIP ($(du -h "$WIN_ZIP" | cut -f1)), $(find "$stage" -type f | wc -l) files"
}
