#!/usr/bin/env bash
# Lays every picture of a run directory on one labelled sheet, for the README
# and for review: the two screens, the boxes, the tool buttons in their three
# looks (enlarged three times, pixels kept sharp), and the exit, OK and
# Cancel buttons.   usage: look.sh RUN_DIRECTORY OUTPUT.png
set -euo pipefail
run=$(cd "$1" && pwd)
out=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$run"

text=(-font DejaVu-Sans -pointsize 13 -fill black)
back=(-background '#d4d0c8')
sheet() { montage "${text[@]}" "${back[@]}" -filter point "$@"; }

sheet -label 'fscr8x6.pcx: the start picture' fscr8x6.pcx \
      -label 'Icons/fscr8x6.pcx: the background (its top band stays)' Icons/fscr8x6.pcx \
      -tile 2x1 -geometry +10+10 "$tmp/1.png"
sheet -label 'Icons/Dlg.pcx' Icons/Dlg.pcx -label 'Icons/DlgOkCan.pcx' Icons/DlgOkCan.pcx \
      -label 'Icons/About.pcx' Icons/About.pcx -tile 3x1 -geometry +10+10 "$tmp/2.png"
tools=()
for look in n c r; do
  for n in $(seq 1 14); do tools+=(-label "$n$look" "Icons/$n$look.pcx"); done
done
sheet "${tools[@]}" -tile 14x3 -geometry 78x78+8+4 "$tmp/3.png"
sheet -label ExitIco Icons/ExitIco.pcx -label ExitDIco Icons/ExitDIco.pcx \
      -label ExitTIco Icons/ExitTIco.pcx -tile 3x1 -geometry 78x78+8+4 "$tmp/4.png"
buttons=()
for b in ok can; do
  for look in nrm clk hlt; do buttons+=(-label "$b$look" "Icons/$b$look.pcx"); done
done
sheet "${buttons[@]}" -tile 6x1 -geometry 228x72+8+4 "$tmp/5.png"
convert "$tmp/4.png" "$tmp/5.png" "${back[@]}" -gravity center +append "$tmp/45.png"
convert "$tmp/1.png" "$tmp/2.png" "$tmp/3.png" "$tmp/45.png" "${back[@]}" -gravity center -append \
        +repage -depth 8 -strip -define png:exclude-chunks=date,time -define png:color-type=2 "$out"
