#!/usr/bin/env bash
# `make test-stress`: the window programs and the tests that start loopback servers, run several
# times over with as many tests at once as there are cores, while a CPU hog keeps every core busy,
# as on a build machine doing other work. A test that holds only on an idle machine fails here.
# Usage: test-stress.sh <build tree> <runs>
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
runs=$2
cores=$(nproc)

# The files whose tests start a server on loopback (an FTP server, sshd, an HTTP or TLS server of
# their own), outside the window programs, and the suites in them.
loopback_files=$(grep -lE 'tests/builder/support/loopback_serv|listen\(|s_server' tests/*/*.cpp)
loopback_suites=$(sed -n 's/^TEST\(_[FP]\)\{0,1\}(\([A-Za-z0-9_]*\),.*/\2/p' $loopback_files | sort -u)
# Their programs: tests/<folder>/ builds rv_<folder>_tests.
loopback_programs=$(sed 's|^tests/\([^/]*\)/.*|rv_\1_tests|' <<<"$loopback_files" | sort -u)
# A tree configured with test shards (CI's) lists a program's tests as rv_<folder>_tests/shardN,
# which run what GTEST_FILTER leaves; elsewhere each test is an entry of its own, whose own filter
# wins over the variable. Either way only the loopback suites run (a parameterised suite's tests
# are named Instance/Suite.Test/N).
loopback_entries="^([A-Za-z0-9_]+/)?($(paste -sd '|' <<<"$loopback_suites"))\\.|^($(paste -sd '|' <<<"$loopback_programs"))/shard"
loopback_filter=$(sed 's|.*|&.*:*/&.*|' <<<"$loopback_suites" | paste -sd ':')

hog_pids=()
stop_hog() {
  for pid in "${hog_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${hog_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_hog EXIT

# One busy loop a core, each ended by its own process id.
for ((i = 0; i < cores; ++i)); do
  (while :; do :; done) &
  hog_pids+=($!)
done

load() { cut -d' ' -f1-3 /proc/loadavg; }

for ((run = 1; run <= runs; ++run)); do
  echo "== stress run $run of $runs: $cores cores, each with a busy loop; load average $(load)"
  # --no-tests=error: a selection that matches nothing fails rather than passing empty.
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$cores" -L '^ui$'
  GTEST_FILTER=$loopback_filter ctest --test-dir "$build" --output-on-failure --no-tests=error \
    -j "$cores" -R "$loopback_entries"
done
echo "== $runs stress runs passed; load average at the end $(load)"
