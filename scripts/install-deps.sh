#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing pcxpaint
# need. As root it installs what is missing; as another user it names the
# packages and the commands to install them (as root, and with sudo), and
# stops.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev                      # the window
  libpng-dev                       # PNG files and the desktop's clipboard (libpng)
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool x11-utils           # real-window tests
  xclip                            # the desktop clipboard's tests
  libx11-dev libxtst-dev           # the input-to-frame probes of make bench
  imagemagick netpbm python3-pil   # other programs that read our PCX files
  strace                           # the flushed-save test watches the system calls
  clang libclang-rt-14-dev         # fuzzing and sanitizers
  emscripten chromium              # the web page and its browser tests
  clang-format                     # the format check
  file lintian                     # make package: CPack's library dependencies, the package check
)
# npm comes with Debian's nodejs; a nodejs from elsewhere brings its own.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    # A minimal Debian has no sudo: give the command for root as well.
    echo "pcxpaint needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root with:" >&2
    echo "    apt-get install ${missing[*]}" >&2
    echo "or, where sudo is set up:" >&2
    echo "    sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, as its lock file names it (it drives Debian's
# chromium; no browser is downloaded).
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/playwright-core" ] ||
   [ "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]; then
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$web_tests" --no-audit --no-fund --silent
fi
