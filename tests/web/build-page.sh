#!/usr/bin/env bash
# Builds the page for the browser tests (kit/web/build.sh), or says in one
# line why it cannot and skips.
set -euo pipefail
if ! command -v emcmake >/dev/null 2>&1; then
  echo "skipped: emscripten is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
exec bash "$(dirname "$0")/../../kit/web/build.sh" "$1" "$2" 2
