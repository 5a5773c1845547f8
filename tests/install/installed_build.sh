#!/usr/bin/env bash
# An installed program builds the sample from its own share folder: installed beside an empty
# folder named "data", with the source tree (whose data the build tree uses) still present, into a
# path with a space and an "é" in it.
# Usage: installed_build.sh <build tree> <source tree>
set -euo pipefail
build=$1
source=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/installed build é.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/data" "$scratch/home" "$scratch/project"
cmake --install "$build" --prefix "$scratch/inst" >/dev/null
cp -r "$source/data/Samples/Sample Product/." "$scratch/project/"

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u RAVOLIN_DATA_DIR HOME="$scratch/home" \
    XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    "$scratch/inst/bin/ravolin" /BUILD "$scratch/project/Sample Product.rv2" \
    /LOG:"$scratch/build.log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "The installed program's build ended with $status:"
  cat "$scratch/build.log" 2>/dev/null || true
  exit 1
fi
fail() { echo "$1"; cat "$scratch/build.log"; exit 1; }
# The log is written in the program's 8-bit code page (Windows-1252): paths are looked for as such.
logged() { LC_ALL=C grep -qF "$(printf '%s' "$1" | iconv -f UTF-8 -t CP1252)" "$scratch/build.log"; }
logged "Build completed successfully" || fail "The build log does not say the build completed."
logged "$scratch/inst/share/ravolin/" ||
  fail "The build did not read the installed data folder $scratch/inst/share/ravolin."
if logged "$source/data/"; then fail "The installed program read the source tree's data."; fi
if logged "$scratch/data/"; then fail "The installed program read the empty data folder beside it."; fi
echo "The installed program built the sample from $scratch/inst/share/ravolin."
