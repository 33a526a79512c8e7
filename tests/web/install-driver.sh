#!/usr/bin/env bash
# The browser tests' driver, playwright-core, as the lock file names it (it
# drives Debian's chromium; no browser is downloaded). Only these tests need
# npm and its registry: when the driver cannot be had, this says what failed
# and what to do, and the browser tests skip, each saying so. In CI
# (CI=true) that is a failure.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ -d "$here/node_modules/playwright-core" ] &&
  [ ! "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ] && exit 0
skip=77 said="skipped"
[ "${CI:-}" = true ] && skip=1 said="cannot run in CI"
if ! command -v npm >/dev/null 2>&1; then
  echo "$said: cannot install playwright-core for the browser tests: npm is not installed"
  echo "to run them: apt-get install npm (make test's set-up does), then make test again"
  exit $skip
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$here" --no-audit --no-fund \
     --loglevel=error >"$log" 2>&1; then
  echo "$said: cannot install playwright-core for the browser tests: npm ci failed:"
  sed 's/^/    /' "$log" | tail -n 15
  echo "to run them: make npm's registry reachable (or set its proxy with npm config), then"
  echo "    npm ci --prefix $here"
  echo "or make test again; the other tests do not need it"
  exit $skip
fi
echo "installed playwright-core for the browser tests"
