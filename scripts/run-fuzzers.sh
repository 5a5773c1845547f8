#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its seed corpus, two at a time; fails when any
# target finds a crash, and then shows the end of that target's log. Each target first runs every
# seed, however long that takes (the bound counts from the start but is checked only once the
# seeds are done), so a short bound still covers the whole corpus; the rest of the time mutates.
# The XML and archive readers, which every file passes through, get twice the time of the others.
# Fuzzing all targets takes about (number of targets + 2) * seconds / FUZZ_PARALLEL. Each line
# gives the coverage after the seeds and at the end.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
seconds=${2:-60}
parallel=${FUZZ_PARALLEL:-2}
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build_dir/artifacts" "$build_dir/logs"
# Undefined behaviour counts as a crash.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# The report's head (what failed and where), its last lines, and the failing input itself in
# base64, so a failure on a machine whose files are gone can still be replayed.
show_failure() {
  local name=$1 log=$2 first input
  first=$(grep -n -m1 -E '^==[0-9]+==|^fuzz property failed|^terminate called|deadly signal|^ALARM|out-of-memory' "$log" | cut -d: -f1 || true)
  [ -n "$first" ] && sed -n "$((first > 5 ? first - 5 : 1)),$((first + 40))p" "$log" && echo "[...]"
  tail -n 15 "$log"
  input=$(ls -t "$build_dir/artifacts/$name-"* 2>/dev/null | head -n 1 || true)
  if [ -n "$input" ] && [ "$(stat -c %s "$input")" -le 65536 ]; then
    echo "input $(basename "$input") as base64 (base64 -d > input; $name input):"
    base64 -w 0 "$input"; echo
  fi
}

# "cov: <edges> ft: <features>" of the log's line that holds the word given.
coverage() {
  grep -m1 -w "$1" "$2" | grep -o 'cov: [0-9]* ft: [0-9]*' || echo "cov: ?"
}

run_one() {
  local target=$1 name seeds work log
  name=$(basename "$target")
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  work="$build_dir/corpus/$name"
  log="$build_dir/logs/$name.log"
  mkdir -p "$work"
  local limit=$seconds
  case $name in fuzz_xml|fuzz_archive) limit=$((seconds * 2)) ;; esac
  # A session variable that names itself is expanded up to the size bound: slow, not stuck.
  local timeout=10
  case $name in fuzz_session_vars|fuzz_headless_build) timeout=60 ;; esac
  # A fixed seed: a run on the same machine repeats the same inputs, so CI failures can be replayed.
  local args=(-seed="${FUZZ_SEED:-1}" -max_total_time="$limit" -rss_limit_mb=2048 -timeout="$timeout" -print_final_stats=1
              -artifact_prefix="$build_dir/artifacts/$name-" "$work")
  [ -d "$seeds" ] && args+=("$seeds")
  if "$target" "${args[@]}" >"$log" 2>&1; then
    echo "ok   $name (seeds $(coverage INITED "$log"), end $(coverage DONE "$log")," \
         "$(grep -m1 -o 'number_of_executed_units: [0-9]*' "$log" || true))"
  else
    echo "FAIL $name"; show_failure "$name" "$log"; return 1
  fi
}
export -f run_one show_failure coverage
export build_dir seconds root

find "$build_dir/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x -print0 |
  xargs -0 -r -n 1 -P "$parallel" bash -c 'run_one "$0"'
