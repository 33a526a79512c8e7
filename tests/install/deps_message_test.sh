#!/usr/bin/env bash
# The set-up run by a user other than root, with packages missing: it names
# them, gives the command for root and the sudo form, installs nothing and
# fails. Stand-ins for id and dpkg-query make any machine look like that.
set -euo pipefail
src=${PCXPAINT_SOURCE_DIR:?}
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho 1000\n' > "$fake/id"
# Every package but cmake is installed.
printf '#!/bin/sh\nfor a; do p=$a; done\n[ "$p" = cmake ] || printf "install ok installed"\n' \
  > "$fake/dpkg-query"
printf '#!/bin/sh\necho "apt-get must not run" >&2\nexit 99\n' > "$fake/apt-get"
chmod +x "$fake"/*

status=0
out=$(PATH="$fake:$PATH" bash "$src/scripts/install-deps.sh" 2>&1) || status=$?
expected="pcxpaint needs these Debian packages: cmake
Install them as root with:
    apt-get install cmake
or, where sudo is set up:
    sudo apt-get install cmake"
[ "$status" -eq 1 ] || { echo "status $status, expected 1: $out"; exit 1; }
[ "$out" = "$expected" ] || { echo "the set-up said:"; echo "$out"; exit 1; }
echo "set-up message names both commands"
