#!/usr/bin/env bash
# What every benchmark promises before it measures anything: --help answers at once and makes
# nothing, and a benchmark stopped with SIGTERM or SIGINT removes every temporary file it made.
#   check_bench_program.sh BENCH_DIR
set -euo pipefail
bench_dir=${1:?usage: check_bench_program.sh BENCH_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for bench in "$bench_dir"/bench_*; do
  [[ -x "$bench" && -f "$bench" ]] || continue
  name=$(basename "$bench")
  mkdir "$work/$name"
  if ! output=$(TMPDIR="$work/$name" TESARO_BENCH_SEEDED_DIR="$work/$name" QT_QPA_PLATFORM=offscreen \
      timeout 30 "$bench" --help 2>&1); then
    fail "$name --help did not exit with 0"
  fi
  grep -q "^$name: " <<<"$output" || fail "$name --help does not say what it measures: $output"
  [[ -z "$(ls -A "$work/$name")" ]] || fail "$name --help made files: $(ls -A "$work/$name")"
done

# Stopped by either signal while it makes its register.
for signal in TERM INT; do
  folder="$work/stopped-$signal"
  mkdir "$folder"
  # A job of its own, so that SIGINT is not ignored as it is for a background job of a script.
  set -m
  TMPDIR="$folder" TESARO_BENCH_CARDS=1000 "$bench_dir/bench_register_list" >/dev/null 2>&1 &
  pid=$!
  set +m
  for _ in $(seq 1 600); do
    [[ -n "$(find "$folder" -name '*.fdb' 2>/dev/null)" ]] && break
    sleep 0.1
  done
  [[ -n "$(find "$folder" -name '*.fdb')" ]] || fail "bench_register_list made no register in $folder"
  kill -"$signal" "$pid"
  rc=0
  wait "$pid" || rc=$?
  expected=$((128 + $(kill -l "$signal")))
  ((rc == expected)) || fail "bench_register_list stopped by SIG$signal exited with $rc, not $expected"
  [[ -z "$(ls -A "$folder")" ]] || fail "bench_register_list stopped by SIG$signal left $(find "$folder")"
done

((failures == 0)) && echo "every benchmark answers --help without work and cleans up when stopped"
exit $((failures > 0))
