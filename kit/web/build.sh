#!/usr/bin/env bash
# Builds the web page: build.sh NATIVE_BUILD WEB_TREE JOBS. The native build
# must exist (its generated run directory is packed); the page goes to
# NATIVE_BUILD/web. emcc finds its JavaScript modules through NODE_PATH.
set -euo pipefail
native=$(realpath "$1")
tree=$2
jobs=${3:-2}
source=$(realpath "$(dirname "$0")/../..")
export NODE_PATH=/usr/share/nodejs
# In CI (CI=true) warnings are errors, as in the native trees.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
emcmake cmake -S "$source/kit/web" -B "$tree" -DCMAKE_BUILD_TYPE= -DPCXPAINT_WERROR=$werror \
  -DPCXPAINT_RUN_DIR="$native/run" -DPCXPAINT_WEB_OUT="$native/web" >/dev/null
cmake --build "$tree" -j "$jobs"
# Every file also gzipped, for servers that send it so (kit/web/serve.py,
# make web-run).
for f in "$native"/web/*; do
  case $f in *.gz | *.png) continue ;; esac
  gzip -9 -n -k -f "$f"
done
