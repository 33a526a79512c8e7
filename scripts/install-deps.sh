#!/usr/bin/env bash
# install-deps.sh SET...: installs the Debian packages that the named sets
# need, each make target asking only for its own: build (make build and make
# run), test, web, package, fuzz, bench. As root it installs what is
# missing; as another user it prints the very commands it would run (as
# root, and with sudo) and stops.
set -euo pipefail

# The program and its own files: the compiler, CMake, SDL2, libpng (PNG
# files and the desktop's clipboard), libjpeg-turbo (JPEG files), and
# ImageMagick's convert, which makes the desktop icon.
set_build=(build-essential cmake pkg-config libsdl2-dev libpng-dev libturbojpeg0-dev imagemagick)
set_web=(emscripten)                   # the page; it brings node and python3
set_package=(file)                     # CPack's library dependencies (dpkg-shlibdeps)
set_fuzz=(clang libclang-rt-14-dev)    # libFuzzer and clang's sanitizer runtime
# The benchmark programs and the bench's window, input and page probes, and
# GNU time for the program's peak memory.
set_bench=(libbenchmark-dev xvfb xdotool x11-utils libx11-dev libxtst-dev python3-pil chromium time)
# make test builds and runs everything: the sets above and the test tools.
set_test=(
  googletest libgtest-dev
  xvfb xdotool x11-utils           # real-window tests
  xclip                            # the desktop clipboard's tests
  netpbm python3-pil               # other programs that read our PCX files (and ImageMagick)
  strace                           # the flushed-save test watches the system calls
  chromium                         # the browser tests (their driver comes from npm)
  clang-format                     # the format check
  lintian                          # the package check
)

sets=("$@")
[ ${#sets[@]} -gt 0 ] || sets=(build)
packages=()
for s in "${sets[@]}"; do
  case $s in
    build) ;;
    test) packages+=("${set_test[@]}" "${set_web[@]}" "${set_package[@]}" "${set_fuzz[@]}"
                     "${set_bench[@]}") ;;
    web | package | fuzz | bench) extra="set_$s[@]"; packages+=("${!extra}") ;;
    *) echo "install-deps.sh: no package set '$s' (build, test, web, package, fuzz, bench)" >&2
       exit 2 ;;
  esac
done
packages+=("${set_build[@]}")
# The browser's driver (for the tests and the page's bench) comes from npm;
# Debian's nodejs has none of its own.
case " ${sets[*]} " in
  *" test "* | *" bench "*) command -v npm >/dev/null 2>&1 || packages+=(npm) ;;
esac

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

update=(apt-get update -q)
install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -ne 0 ]; then
  # A minimal Debian has no sudo: give the command for root as well.
  echo "pcxpaint needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "    ${update[*]} && ${install[*]}" >&2
  echo "or, where sudo is set up:" >&2
  echo "    sudo ${update[*]} && sudo ${install[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${update[@]}"
"${install[@]}"
