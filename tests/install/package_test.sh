#!/usr/bin/env bash
# The Debian package: built from this build with CPack, checked by lintian,
# installed, and its program started under Xvfb from an empty folder to draw,
# save and open the picture again.
#
# As root, with no pcxpaint package installed yet, the package goes in with
# apt-get, as a user would install it, and is purged again at the end; a
# lock keeps two runs of this test from sharing that. Otherwise (not root,
# or a pcxpaint already installed) it is unpacked into a temporary root.
set -euo pipefail
build=${PCXPAINT_BUILD_DIR:?}
src=${PCXPAINT_SOURCE_DIR:?}
work=$(mktemp -d)
installed=no
cleanup() {
  if [ "$installed" = yes ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q pcxpaint >/dev/null 2>&1 ||
      echo "could not remove the package" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP  # a test stopped from outside still removes the package

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/pcxpaint_*.deb)

# Debian's own check: no error.
lint=0
# Its scratch files in the test's own folder, removed with it.
report=$(TMPDIR="$work" lintian --fail-on error "$deb" 2>&1) || lint=$?
grep -v 'running with root privileges' <<<"$report" || true
[ "$lint" -eq 0 ] || { echo "lintian reports errors"; exit 1; }

# What it holds and needs.
contents=$(dpkg-deb -c "$deb")
for f in usr/bin/pcxpaint usr/bin/pcxpaint-desktop usr/share/pcxpaint/fscr8x6.pcx \
         usr/share/pcxpaint/Icons/6c.pcx usr/share/pcxpaint/Txt/Menu1.txt \
         usr/share/applications/pcxpaint.desktop usr/share/icons/hicolor/64x64/apps/pcxpaint.png \
         usr/share/man/man1/pcxpaint.1.gz usr/share/doc/pcxpaint/copyright; do
  grep -q " ./$f\$" <<<"$contents" || { echo "not in the package: $f"; exit 1; }
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libsdl2-2.0-0' <<<"$depends" || { echo "no SDL in Depends: $depends"; exit 1; }

run() {
  PCXPAINT_BIN="$1" env -u PCXPAINT_DATA /usr/bin/python3 -B "$src/tests/install/package_run.py"
}

if [ "$(id -u)" -eq 0 ] && ! dpkg-query -W -f='${Status}' pcxpaint 2>/dev/null | grep -q 'ok installed'; then
  # The lock is dpkg's own folder: there whatever the run, and left as found.
  exec 9</var/lib/dpkg
  flock -w 300 9
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb" >/dev/null
  installed=yes
  echo "installed with apt-get"
  run /usr/bin/pcxpaint
else
  dpkg -x "$deb" "$work/root"
  echo "unpacked into a temporary root"
  run "$work/root/usr/bin/pcxpaint"
fi
