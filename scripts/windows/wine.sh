# Runs the Windows build under Wine against the Firebird server on loopback: the test suite
# (CTest with Wine as the cross-compiling emulator) and a smoke run of the packaged program
# on a register of 1 000 cards, with a screenshot of its main window and an .xlsx export that
# LibreOffice must open.
# shellcheck shell=bash
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$WIN_SCRIPTS/tesaro.sh"

export WINEPREFIX="${TESARO_WINEPREFIX:-$WIN_CACHE/wine}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="  # no Mono or Gecko installer prompts
WIN_SERVER_STATE=""
WIN_XVFB_PID=""
# Wine does not pass the host's QT_* variables on to a Windows program; a variable named
# WINEQT_X reaches it as QT_X.

# Wine's drive Z: is the host's root.
dos_path() { printf 'Z:%s' "${1//\//\\}"; }

start_loopback_server() {
  WIN_SERVER_STATE=$(mktemp -d)
  "$WIN_ROOT/scripts/loopback_server.sh" start "$WIN_SERVER_STATE"
  # shellcheck disable=SC1091
  source "$WIN_SERVER_STATE/credentials"
  WIN_SERVER_USER=$ISC_USER WIN_SERVER_PASSWORD=$ISC_PASSWORD
  unset ISC_USER ISC_PASSWORD
}

stop_loopback_server() {
  [[ -n "$WIN_SERVER_STATE" ]] || return 0
  "$WIN_ROOT/scripts/loopback_server.sh" stop "$WIN_SERVER_STATE" || true
  rm -rf "$WIN_SERVER_STATE"
  WIN_SERVER_STATE=""
}

prepare_wine() {
  [[ -d "$WINEPREFIX/drive_c" ]] || logged wine-prefix wineboot -u
}

# Points the Windows programs' temporary folder (TEMP and TMP) at $1.
set_wine_temp() {
  local name
  for name in TEMP TMP; do
    wine reg add 'HKCU\Environment' /v "$name" /t REG_EXPAND_SZ /d "$1" /f >/dev/null 2>&1 ||
      die "could not set $name in Wine's registry"
  done
}

# The folders Wine searches for DLLs when running the unpackaged build.
wine_dll_path() {
  local build=$WIN_TESARO_BUILD
  echo "$(dos_path "$WIN_PREFIX/qt/bin");$(dos_path "$WIN_PREFIX/bin");$(dos_path "$WIN_GCC_RUNTIME");$(dos_path "$WIN_MINGW_LIB");$(dos_path /usr/x86_64-w64-mingw32/bin);$(dos_path "$build/src/app")"
}

# The test suite. The server writes the registers the tests make, so their temporary folders
# must let it in (umask 0); Wine's own temporary folder is in the home folder, out of the
# server's reach, so the tests get one in /tmp.
run_windows_tests() {
  prepare_wine
  start_loopback_server
  trap stop_loopback_server RETURN
  local temp
  temp=$(mktemp -d /tmp/tesaro-wine-tests.XXXXXX)
  chmod 1777 "$temp"
  local status=0
  # Qt's Bulgarian texts where the unpackaged Qt looks for them (the package has them beside
  # the program, named in its qt.conf).
  install -D -m 644 /usr/share/qt6/translations/qtbase_bg.qm "$WIN_PREFIX/qt/translations/qtbase_bg.qm"
  # Wine takes a program's TEMP and TMP from its registry, not from the environment.
  set_wine_temp "$(dos_path "$temp")"
  (
    umask 000
    export WINEPATH; WINEPATH=$(wine_dll_path)
    export WINEQT_PLUGIN_PATH; WINEQT_PLUGIN_PATH=$(dos_path "$WIN_PREFIX/qt/plugins")
    # The offscreen platform draws text with FreeType from one folder: the documents' fonts
    # (DejaVu, and Liberation for the serif and Arial's metrics) gathered in it.
    mkdir "$temp/fonts"
    ln -s /usr/share/fonts/truetype/dejavu/*.ttf /usr/share/fonts/truetype/liberation/*.ttf "$temp/fonts/"
    export WINEQT_QPA_FONTDIR; WINEQT_QPA_FONTDIR=$(dos_path "$temp/fonts")
    export TESARO_TEST_SERVER=localhost ISC_USER="$WIN_SERVER_USER" ISC_PASSWORD="$WIN_SERVER_PASSWORD"
    export TESARO_LOOPBACK_SERVER=localhost TESARO_LOOPBACK_USER="$WIN_SERVER_USER" TESARO_LOOPBACK_PASSWORD="$WIN_SERVER_PASSWORD"
    ctest --test-dir "$WIN_TESARO_BUILD" -j"$WIN_JOBS" --timeout 180 --output-on-failure "$@"
  ) >"$WIN_LOGS/wine-tests.log" 2>&1 || status=$?
  set_wine_temp '%USERPROFILE%\Temp'
  rm -rf "$temp"
  grep -E 'tests passed|Failed|Not Run|Timeout|Exception' "$WIN_LOGS/wine-tests.log" | tail -n 60
  return "$status"
}

# The packaged program on a register of 1 000 cards on the loopback server: tesaro-admin.exe
# makes and seeds it and adds a clerk, tesaro.exe signs in and shows its main window (a
# screenshot under Xvfb), tesaro-admin.exe exports the list to .xlsx and LibreOffice reads it.
run_smoke() {
  local screenshot=${1:-$WIN_ROOT/docs/windows-main-window.png}
  prepare_wine
  start_loopback_server
  trap 'stop_loopback_server; [[ -n "$WIN_XVFB_PID" ]] && kill "$WIN_XVFB_PID" 2>/dev/null; true' RETURN
  local work app
  work=$(mktemp -d /tmp/tesaro-wine-smoke.XXXXXX)
  chmod 1777 "$work"
  app="$work/app"
  (cd "$work" && unzip -q "$WIN_ZIP" && mv tesaro-windows-x64 app)
  local register="localhost:$work/register.fdb" admin=(wine "$app/tesaro-admin.exe")
  # The server keeps its accounts between runs: each run signs in as a clerk of its own, dropped
  # again at the end.
  local clerk="smoke_$(date +%s)" clerk_password=Smoke-Test-2026
  (
    umask 000
    export ISC_USER="$WIN_SERVER_USER" ISC_PASSWORD="$WIN_SERVER_PASSWORD"
    export TESARO_LOGIN_CONFIG; TESARO_LOGIN_CONFIG=$(dos_path "$work/login.ini")
    logged smoke-init-db "${admin[@]}" init-db "$register" --municipality "Община Тестова" \
      --user "$ISC_USER" --password "$ISC_PASSWORD"
    logged smoke-seed "${admin[@]}" seed "$register" --cards 1000 --seed 1 --user "$ISC_USER" --password "$ISC_PASSWORD"
    logged smoke-user sh -c "printf '%s\n' '$clerk_password' | wine '$app/tesaro-admin.exe' user add $clerk \
      --rights USER1 --name 'Служител за проба' --register '$register' --password-stdin"
    logged smoke-export "${admin[@]}" export "$register" --format xlsx --out "$(dos_path "$work/register.xlsx")" \
      --user "$ISC_USER" --password "$ISC_PASSWORD"
  ) || return 1
  # The program, scripted: the clerk's credentials replace the sign-in window.
  local display=:97
  Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  WIN_XVFB_PID=$!
  sleep 1
  local log="$WIN_LOGS/smoke-tesaro.log"
  (
    export DISPLAY=$display
    export TESARO_LOGIN_CONFIG; TESARO_LOGIN_CONFIG=$(dos_path "$work/login.ini")
    export TESARO_LOGIN_USER=$clerk TESARO_LOGIN_PASSWORD=$clerk_password
    wine "$app/tesaro.exe" >"$log" 2>&1 &
    local program=$!
    # Waits for the main window, then photographs the screen.
    for _ in $(seq 1 60); do
      sleep 2
      if xwininfo -root -tree 2>/dev/null | grep '("tesaro.exe"' | grep -vq 'Default IME'; then break; fi
    done
    sleep 6
    import -window root "$screenshot"
    wine taskkill /im tesaro.exe >/dev/null 2>&1 || kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  )
  say "smoke: screenshot $screenshot"
  # The quick scripted start: signs in, counts the listed cards and quits by itself.
  local quit_log="$WIN_LOGS/smoke-quit-when-shown.log" quit_status=0 failure=""
  (
    export TESARO_LOGIN_CONFIG; TESARO_LOGIN_CONFIG=$(dos_path "$work/login.ini")
    export TESARO_LOGIN_USER=$clerk TESARO_LOGIN_PASSWORD=$clerk_password TESARO_QUIT_WHEN_SHOWN=1
    export WINEQT_QPA_PLATFORM=offscreen
    export WINEQT_QPA_FONTDIR; WINEQT_QPA_FONTDIR=$(dos_path /usr/share/fonts/truetype/dejavu)
    timeout 60 wine "$app/tesaro.exe"
  ) >"$quit_log" 2>&1 || quit_status=$?
  grep -h 'main window shown' "$quit_log" || die "tesaro.exe did not show its main window; see $quit_log"
  ((quit_status == 0)) || failure="tesaro.exe did not end by itself after quitting (status $quit_status); see $quit_log"
  # With no desktop to show windows on, the program says so and ends instead of staying unseen.
  local desktopless_log="$WIN_LOGS/smoke-no-desktop.log" desktopless_status=0
  (
    unset DISPLAY WAYLAND_DISPLAY
    export TESARO_LOGIN_CONFIG; TESARO_LOGIN_CONFIG=$(dos_path "$work/login.ini")
    export TESARO_LOGIN_USER=$clerk TESARO_LOGIN_PASSWORD=$clerk_password TESARO_QUIT_WHEN_SHOWN=1
    export WINEQT_QPA_PLATFORM=windows
    timeout 60 wine "$app/tesaro.exe"
  ) >"$desktopless_log" 2>&1 || desktopless_status=$?
  if ((desktopless_status == 1)) && grep -q 'няма работен плот' "$desktopless_log"; then
    say "smoke: without a desktop tesaro.exe said so and ended"
  else
    failure="without a desktop tesaro.exe ended with status $desktopless_status; see $desktopless_log"
  fi
  (cd "$work" && logged smoke-libreoffice soffice --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' \
    --outdir "$work" "$work/register.xlsx")
  local rows
  rows=$(wc -l <"$work/register.csv")
  say "smoke: LibreOffice read register.xlsx: $rows rows; first ones:"
  head -n 3 "$work/register.csv"
  ((rows > 1000)) || die "the .xlsx export has $rows rows, not a row per card"
  printf 'drop user %s;\n' "$clerk" | ISC_USER="$WIN_SERVER_USER" ISC_PASSWORD="$WIN_SERVER_PASSWORD" \
    isql-fb -q "$register" >/dev/null 2>&1 || say "smoke: the server account $clerk was left in place"
  rm -rf "$work"
  [[ -z "$failure" ]] || die "$failure"
}
