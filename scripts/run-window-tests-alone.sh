#!/usr/bin/env bash
# run-window-tests-alone.sh [build tree] [tests at once]
# Runs every window test alone: one process (and one X server) per test, selected by its full name,
# so that no test leans on what an earlier one in the same process showed. Prints each failure and
# skip with its output, then the counts; fails when a test failed, was skipped, or did not run.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-out/release}
jobs=${2:-$(nproc)}
logs=$(mktemp -d "${TMPDIR:-/tmp}/window-tests-alone.XXXXXX") || exit 1
trap 'rm -rf "$logs"' EXIT

mapfile -t programs < <(find "$build/tests" -path '*/ui/rv_*_ui_tests' -type f -executable | sort)
if [ ${#programs[@]} -eq 0 ]; then
  echo "No window test programs under $build/tests (build the tree first)." >&2
  exit 1
fi

# "<program> <test>" lines: GoogleTest lists a suite as "Suite." followed by its tests, indented,
# each possibly followed by a comment naming its parameter. Disabled tests do not run.
for program in "${programs[@]}"; do
  "$program" --gtest_list_tests | awk -v program="$program" '
    /^[^ ]/ { suite = $1; next }
    /^  /   { if ((suite $1) !~ /(^|[.\/])DISABLED_/) print program, suite $1 }'
done >"$logs/list"

run_one() {
  local program=$1 test=$2 logs=$3
  # The sweeps run on the smallest screen the program is made for, as CTest runs them.
  local screen=1280x1024x24
  [[ $test == *WindowSweep* ]] && screen=1366x768x24
  local log
  log=$logs/$(basename "$program").$(tr '/' '_' <<<"$test").log
  scripts/with-x-server.sh "$screen" "$program" --gtest_filter="$test" >"$log" 2>&1
  local status=$?
  if [ $status -ne 0 ]; then
    echo "FAILED $test ($(basename "$program"))"
  elif grep -q '^\[  SKIPPED \]' "$log"; then
    echo "SKIPPED $test ($(basename "$program"))"
  elif ! grep -q '^\[  PASSED  \] 1 test' "$log"; then
    echo "NOT-RUN $test ($(basename "$program"))"
  else
    echo "PASSED $test"
  fi
}
export -f run_one

xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1" "'"$logs"'"' <"$logs/list" >"$logs/results"

total=$(wc -l <"$logs/list")
passed=$(grep -c '^PASSED ' "$logs/results")
while read -r verdict rest; do
  [ "$verdict" = PASSED ] && continue
  read -r test program <<<"$rest"
  program=${program#(}
  program=${program%)}
  echo "== $verdict: $test ($program)"
  cat "$logs/$program.$(tr '/' '_' <<<"$test").log"
done < <(grep -v '^PASSED ' "$logs/results")
echo "== $total window tests in ${#programs[@]} programs, each run alone: $passed passed," \
     "$((total - passed)) failed, skipped or not run"
[ "$passed" -eq "$total" ]
