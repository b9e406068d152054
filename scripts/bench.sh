#!/usr/bin/env bash
# Builds Tesaro in Release and runs every benchmark, printing their figures: on synthetic
# registers of each size in TESARO_BENCH_SIZES (default "10000 100000 300000"), embedded and
# over a Firebird server on loopback (TESARO_BENCH_MODES, default "embedded server"), and the
# time and peak memory from the program's start to its shown main window. Every ratio is the
# median of five interleaved repeats with its lowest and highest; at the end one table holds
# every ratio and time by size and mode. TESARO_BENCH_DB names an existing register to use
# instead (one run, embedded or "host:/path" with ISC_USER/ISC_PASSWORD). Extra arguments go
# to each benchmark (e.g. --benchmark_filter=Bare). Every benchmark exits non-zero when it
# misses a goal; at the end the script lists every goal missed (and every benchmark that
# failed) with its size and mode, and then exits non-zero.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${TESARO_BENCH_BUILD:-${TMPDIR:-/tmp}/tesaro-build-bench}

if [[ " ${TESARO_BENCH_MODES:-embedded server} " == *" server "* ]]; then export TESARO_WITH_SERVER=1; fi
"$root/scripts/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESARO_BUILD_TESTS=OFF -DTESARO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tesaro_benchmarks tesaro-admin tesaro
admin="$build/tools/tesaro-admin"

status=0
missed=()  # "benchmark (size mode): its line saying NOT met", or how it failed
# The table: each benchmark prints "TABLE<tab>what<tab>figure[<tab>column]" lines; they are
# kept by the column (size and mode) they were measured in, or the one they name.
declare -A cell=() seen=() seen_column=()
rows=()
columns=()
column=""
keep_figure() {
  local what=$1 figure=$2 col=${3:-$column}
  [[ -v "seen[$what]" ]] || { seen[$what]=1; rows+=("$what"); }
  [[ -v "seen_column[$col]" ]] || { seen_column[$col]=1; columns+=("$col"); }
  cell["$what|$col"]=$figure
}
keep_table_lines() {
  local what figure col
  while IFS=$'\t' read -r _ what figure col; do keep_figure "$what" "$figure" "$col"; done < <(grep '^TABLE' "$1" || true)
}
# Runs a benchmark (the label names it in the list of goals missed), keeping its table lines
# and its missed goals.
run_logged() {
  local label=$1 log rc=0 line
  shift
  log=$(mktemp)
  "$@" | tee "$log" || rc=$?
  keep_table_lines "$log"
  while IFS= read -r line; do missed+=("$label (${column:-this register}): $line"); done < <(grep 'NOT met' "$log" || true)
  if ((rc != 0)); then
    status=1
    grep -q 'NOT met' "$log" || missed+=("$label (${column:-this register}): exited with $rc")
  fi
  rm -f "$log"
}

print_missed() {
  ((${#missed[@]} > 0)) || return 0
  status=1
  echo
  echo "######## goals missed"
  printf '%s\n' "${missed[@]}"
}

run_benchmarks() {
  for bench in "$build"/bench/bench_*; do
    [[ -x "$bench" && -f "$bench" ]] || continue
    case "$(basename "$bench")" in
      bench_card_save | bench_list_start) continue ;;  # run once, below, on registers of their own
    esac
    echo "== $(basename "$bench")"
    run_logged "$(basename "$bench")" "$bench" "$@"
  done
}

# The median of numbers given one per line, with the lowest and highest: "M (L–H)".
median_spread() {
  sort -n | awk '{v[NR]=$1} END {m = NR % 2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2;
    printf "%s (%s–%s)", m, v[1], v[NR]}'
}

# Start to shown main window, signed in by the reference login library without a window:
# five starts, the median time and peak memory with their lowest and highest. Goal: the median
# under half a second.
time_start() {
  local register=$1 home times=() memories=()
  home=$(mktemp -d)
  printf 'bench-password\n' | HOME="$home" "$admin" user add bench --rights USER1 --register "$register" \
    --config "$home/login.ini" --password-stdin >/dev/null
  echo "== program start ($register)"
  for _ in 1 2 3 4 5; do
    local output
    output=$(HOME="$home" USERPROFILE="$home" TESARO_LOGIN_CONFIG="$home/login.ini" TESARO_LOGIN_USER=bench \
      TESARO_LOGIN_PASSWORD=bench-password TESARO_QUIT_WHEN_SHOWN=1 QT_QPA_PLATFORM=offscreen \
      timeout 300 /usr/bin/time -f 'peak %M kB' "$build/src/app/tesaro" 2>&1) || true
    if ! grep "main window shown" <<<"$output"; then
      echo "the program did not show its main window: $output" >&2
      missed+=("program start ($register): the main window was not shown")
      status=1
      break
    fi
    times+=("$(sed -n 's/.*main window shown after \([0-9]*\) ms.*/\1/p' <<<"$output")")
    memories+=("$(sed -n 's/^peak \([0-9]*\) kB$/\1/p' <<<"$output" | awk '{printf "%d", $1 / 1024}')")
  done
  if ((${#times[@]} == 5)); then
    local start
    start=$(printf '%s\n' "${times[@]}" | median_spread)
    keep_figure "Program start to the shown main window" "$start ms"
    if ((${start%% *} >= 500)); then
      echo "program start: $start ms (goal < 500 ms NOT met)"
      missed+=("program start (${column:-$register}): $start ms (goal < 500 ms NOT met)")
    fi
    keep_figure "Peak memory at the shown main window" "$(printf '%s\n' "${memories[@]}" | median_spread) MB"
  fi
  rm -rf "$home"
}

print_table() {
  ((${#columns[@]} > 0)) || return 0
  echo
  echo "######## every figure: median of the repeats (lowest–highest)"
  local header="| |" rule="|---|" what col line
  for col in "${columns[@]}"; do header+=" $col |"; rule+="---|"; done
  echo "$header"
  echo "$rule"
  for what in "${rows[@]}"; do
    line="| $what |"
    for col in "${columns[@]}"; do line+=" ${cell["$what|$col"]:-} |"; done
    echo "$line"
  done
}

if [[ -n "${TESARO_BENCH_DB:-}" ]]; then
  column="$TESARO_BENCH_DB"
  run_benchmarks "$@"
  print_table
  print_missed
  exit "$status"
fi

workdir=$(mktemp -d)
chmod 755 "$workdir"
server_state="$workdir/server"
cleanup() {
  "$root/scripts/loopback_server.sh" stop "$server_state" >/dev/null 2>&1 || true
  rm -rf "$workdir"
}
trap cleanup EXIT

sizes=${TESARO_BENCH_SIZES:-10000 100000 300000}
for cards in $sizes; do
  db="$workdir/bench-$cards.fdb"
  "$admin" init-db "$db" --municipality "Община Примерна" >/dev/null
  "$admin" seed "$db" --cards "$cards" --seed 1 --date 10.12.2026 2>/dev/null
  # The benchmarks that compare sizes take their registers from here instead of seeding again.
  mkdir -p "$workdir/seeded"
  cp "$db" "$workdir/seeded/seeded-$cards.fdb"
  for mode in ${TESARO_BENCH_MODES:-embedded server}; do
    echo "######## $cards cards, $mode"
    column="$cards $mode"
    if [[ "$mode" == embedded ]]; then
      TESARO_BENCH_DB="$db" run_benchmarks "$@"
      time_start "$db"
    else
      # The server opens the file under its own user.
      chown firebird:firebird "$db"
      if ! "$root/scripts/loopback_server.sh" start "$server_state"; then
        echo "no loopback server: the server figures are left out" >&2
        missed+=("$cards cards, server: no loopback server, nothing measured")
        status=1
        continue
      fi
      # shellcheck disable=SC1091
      source "$server_state/credentials"
      export ISC_USER ISC_PASSWORD
      TESARO_BENCH_DB="localhost:$db" run_benchmarks "$@"
      time_start "localhost:$db"
      unset ISC_USER ISC_PASSWORD
      "$root/scripts/loopback_server.sh" stop "$server_state" >/dev/null
    fi
  done
done

# Saving a card and the ranked list after the refresh: 10 000 cards against 100 000 (and
# 300 000 when TESARO_BENCH_SIZES names it), embedded, each size on copies of its own seeded
# register, the sizes taking turns in every repeat; then the annual list end to end.
echo "######## card save and ranked list against the register's size"
save_args=()
[[ " $sizes " == *" 300000 "* ]] && save_args+=(--with-300000)
column="embedded"
run_logged bench_card_save env TESARO_BENCH_SEEDED_DIR="$workdir/seeded" "$build/bench/bench_card_save" "${save_args[@]}"
echo "######## the annual list end to end at 10 000 and 100 000 cards"
run_logged "bench_annual_list --whole-path" env TESARO_BENCH_SEEDED_DIR="$workdir/seeded" "$build/bench/bench_annual_list" --whole-path
echo "######## the register list at the start against the register's size"
run_logged bench_list_start env TESARO_BENCH_SEEDED_DIR="$workdir/seeded" "$build/bench/bench_list_start" "${save_args[@]}"
print_table
print_missed
exit "$status"
