#!/bin/bash
# Without a display the program stops at its first call of the kit with the
# driver message, the reason on a second line, a hint on the third, and exit
# code 1: with SDL's x11 driver named, and with the drivers it tries itself.
set -u
bin=${PCXPAINT_BIN:?}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail=0
for driver in x11 default; do
  if [ $driver = default ]; then chosen=(-u SDL_VIDEODRIVER); else chosen=(SDL_VIDEODRIVER=$driver); fi
  output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u PCXPAINT_SCRIPT "${chosen[@]}" "$bin" 2>/dev/null)
  status=$?
  first=$(printf '%s\n' "$output" | sed -n 1p)
  second=$(printf '%s\n' "$output" | sed -n 2p)
  third=$(printf '%s\n' "$output" | sed -n 3p)
  if [ "$status" -ne 1 ]; then echo "driver '$driver': exit code $status, expected 1"; fail=1; fi
  if [ "$first" != "Fastgraph/Light video driver not installed." ]; then
    echo "driver '$driver': first line: '$first'"; fail=1
  fi
  if [ -z "$second" ]; then echo "driver '$driver': no reason on the second line"; fail=1; fi
  if [ "$third" != "Start pcxpaint from a graphical session, or set DISPLAY." ]; then
    echo "driver '$driver': third line: '$third'"; fail=1
  fi
done
exit $fail
