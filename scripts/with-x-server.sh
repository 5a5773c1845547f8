#!/usr/bin/env bash
# with-x-server.sh <width>x<height>x<depth> <command> [arguments...]
# Runs the command under an Xvfb server of its own and returns its exit status. The server picks
# its display number itself (-displayfd), so that many of these can start at the same moment: a
# number chosen beforehand from the lock files, as "xvfb-run -a" does, can be taken by another
# server in between, and the command then talks to a server that is not its own.
set -uo pipefail
screen=$1
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/x-server.XXXXXX") || exit 1
server=
clean_up() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap clean_up EXIT
trap 'exit 143' TERM INT
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3>"$dir/display" 2>"$dir/log" &
server=$!
# The server writes its number once it takes connections; it ends the pipe without one when it
# cannot start.
if ! read -r number <"$dir/display" || [ -z "$number" ]; then
  echo "Xvfb could not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
DISPLAY=":$number" "$@"
