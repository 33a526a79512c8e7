#!/usr/bin/env bash
# Installs into a temporary prefix, then starts the installed program from an
# empty directory: it must find its pictures and texts in the installation,
# make Pics/ there, and leave no working file behind.
set -euo pipefail
build=${PCXPAINT_BUILD_DIR:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/pcxpaint bin/pcxpaint-desktop share/pcxpaint/fscr8x6.pcx \
         share/pcxpaint/Icons/fscr8x6.pcx share/pcxpaint/Icons/6n.pcx \
         share/pcxpaint/Txt/iconhelp.txt share/pcxpaint/Txt/Menu1.txt \
         share/applications/pcxpaint.desktop share/icons/hicolor/64x64/apps/pcxpaint.png \
         share/man/man1/pcxpaint.1.gz share/doc/pcxpaint/copyright; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Exec=pcxpaint-desktop$' "$prefix/share/applications/pcxpaint.desktop"

# Started from a terminal in an empty directory: draw a line with the line
# tool, take the F9 snapshot, leave.
empty=$work/empty
mkdir "$empty"
cat > "$work/script" <<'SCRIPT'
wait 5
click 20 140
wait 5
drag 200 200 400 300 10
wait 5
key f9
wait 5
key alt+x
wait 5
click 520 360
wait 5
SCRIPT
# The save question comes up (the picture changed): Cancel at (520, 360).
(cd "$empty" && env -u PCXPAINT_DATA PCXPAINT_SCRIPT="$work/script" "$prefix/bin/pcxpaint")

[ -f "$empty/Pics/Snap.pcx" ] || { echo "no snapshot in the new Pics/"; exit 1; }
left=$(ls "$empty" | grep -v '^Pics$' || true)
[ -z "$left" ] || { echo "left behind: $left"; exit 1; }

# The snapshot shows the installed tool bar (the line tool's icon, read from
# share/pcxpaint) and the line in the drawing area.
/usr/bin/python3 - "$empty/Pics/Snap.pcx" "$prefix/share/pcxpaint/Icons/7c.pcx" <<'PY'
import sys
from PIL import Image
snap = Image.open(sys.argv[1])
icon = Image.open(sys.argv[2])
assert snap.size == (800, 600), snap.size
# Tool 6 sits at column 0, row 3: x 10, y 128; it is shown depressed.
for y in range(icon.size[1]):
    for x in range(icon.size[0]):
        assert snap.getpixel((10 + x, 128 + y)) == icon.getpixel((x, y)), (x, y)
assert snap.getpixel((200, 200)) == 0 and snap.getpixel((400, 300)) == 0
print("installed program ran from an empty directory")
PY
