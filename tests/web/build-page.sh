#!/usr/bin/env bash
# Builds the page for the browser tests (kit/web/build.sh), or says in one
# line why it cannot and skips (fails in CI).
set -euo pipefail
if ! command -v emcmake >/dev/null 2>&1; then
  # In CI (CI=true) the page must be built: there this fails.
  [ "${CI:-}" = true ] && { echo "cannot run in CI: emscripten is not installed"; exit 1; }
  echo "skipped: emscripten is not installed (scripts/install-deps.sh test installs it)"
  exit 77
fi
exec bash "$(dirname "$0")/../../kit/web/build.sh" "$1" "$2" 2
