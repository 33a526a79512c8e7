#!/usr/bin/env bash
# A long random session of the whole program; see soak.py.
set -euo pipefail
exec /usr/bin/python3 -B "$(dirname "$0")/soak.py"
