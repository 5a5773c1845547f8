#!/usr/bin/env bash
# Runs every fuzz target for a bounded time on its seed corpus; fails on the first crash.
set -euo pipefail
build_dir=$1
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
shopt -s nullglob
for target in "$build_dir"/tests/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  seeds="$root/tests/fuzz/corpus/${name#fuzz_}"
  work="$build_dir/corpus/$name"
  mkdir -p "$work"
  echo "== $name for ${seconds}s"
  args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1)
  if [ -d "$seeds" ]; then
    "$target" "${args[@]}" "$work" "$seeds"
  else
    "$target" "${args[@]}" "$work"
  fi
done
