#!/usr/bin/env bash
# Only what shows a window links SDL: the program and the window's frame
# benchmark. The generator, the tests and the fuzz replayers use the kit
# without a display, so they build and run where SDL is absent.
set -euo pipefail
build=${PCXPAINT_BUILD_DIR:?}
# The whole of ldd's output is read: grep -q would stop it early, and pipefail
# would count its broken pipe as "no SDL".
links_sdl() { [[ $(ldd "$1") == *libSDL2* ]]; }

links_sdl "${PCXPAINT_BIN:?}" || { echo "the program does not link SDL" >&2; exit 1; }
checked=0
for f in "$build"/assets/pcxgen "$build"/tests/*_test "$build"/fuzz/*_replay; do
  [ -x "$f" ] || continue
  checked=$((checked + 1))
  if links_sdl "$f"; then echo "$f links SDL" >&2; exit 1; fi
done
[ "$checked" -gt 1 ] || { echo "found nothing to check in $build" >&2; exit 1; }
echo "ok: the program links SDL, $checked headless programs do not"
