#!/bin/bash
# Without a display the program stops at its first call of the kit with the
# driver message, the reason on a second line, and exit code 1.
set -u
bin=${PCXPAINT_BIN:?}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u PCXPAINT_SCRIPT SDL_VIDEODRIVER=x11 "$bin" 2>/dev/null)
status=$?
first=$(printf '%s\n' "$output" | sed -n 1p)
second=$(printf '%s\n' "$output" | sed -n 2p)
fail=0
if [ "$status" -ne 1 ]; then echo "exit code $status, expected 1"; fail=1; fi
if [ "$first" != "Fastgraph/Light video driver not installed." ]; then
  echo "first line: '$first'"; fail=1
fi
if [ -z "$second" ]; then echo "no reason on the second line"; fail=1; fi
exit $fail
