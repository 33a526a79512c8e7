#!/usr/bin/env bash
# The set-up with a package missing. Run by a user other than root, it names
# the package, gives the commands for root and their sudo form, installs
# nothing and fails; run as root, it runs exactly the commands it printed.
# Each make target asks for its own set: the program's build needs no test
# tool. Stand-ins for id, dpkg-query and apt-get make any machine look so.
set -euo pipefail
src=${PCXPAINT_SOURCE_DIR:?}
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "${FAKE_UID:-1000}"\n' > "$fake/id"
# Every package but the ones in $FAKE_MISSING is installed.
printf '#!/bin/sh\nfor a; do p=$a; done\ncase " $FAKE_MISSING " in *" $p "*) ;; *) printf "install ok installed";; esac\n' \
  > "$fake/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >> "%s/apt.log"\n' "$fake" > "$fake/apt-get"
chmod +x "$fake"/*

deps() {  # deps SET: the set-up's output and status, as the user of $FAKE_UID
  status=0
  out=$(PATH="$fake:$PATH" bash "$src/scripts/install-deps.sh" "$1" 2>&1) || status=$?
}

export FAKE_MISSING="cmake googletest"
deps build
printed=$(printf '%s\n' "$out" | sed -n 3p | sed 's/^    //')
expected="pcxpaint needs these Debian packages: cmake
Install them as root with:
    apt-get update -q && apt-get install -y -q --no-install-recommends cmake
or, where sudo is set up:
    sudo apt-get update -q && sudo apt-get install -y -q --no-install-recommends cmake"
[ "$status" -eq 1 ] || { echo "status $status, expected 1: $out"; exit 1; }
[ "$out" = "$expected" ] || { echo "the set-up for make build said:"; echo "$out"; exit 1; }
[ ! -e "$fake/apt.log" ] || { echo "apt-get ran for a user: $(cat "$fake/apt.log")"; exit 1; }

deps test
case $out in
  *"packages: cmake googletest"*) ;;
  *) echo "the set-up for make test did not name googletest:"; echo "$out"; exit 1 ;;
esac

export FAKE_UID=0
deps build
[ "$status" -eq 0 ] || { echo "as root: status $status: $out"; exit 1; }
ran=$(sed -n '1p' "$fake/apt.log")" && "$(sed -n '2p' "$fake/apt.log")
[ "$ran" = "$printed" ] || { echo "printed: $printed"; echo "but ran: $ran"; exit 1; }
echo "the set-up names the commands it runs as root, and runs them"
