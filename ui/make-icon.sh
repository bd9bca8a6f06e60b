#!/usr/bin/env bash
# Draws the program icon, a calendar page of 64 x 64 pixels in 256 colours,
# as datumwerk.png (window, task bar, Linux desktop) and datumwerk.ico (Windows).
set -euo pipefail
cd "$(dirname "$0")"

cells=()
for row in 0 1 2 3; do
  for column in 0 1 2 3 4 5 6; do
    x=$((9 + column * 7)); y=$((29 + row * 7))
    colour='#9aa3ad'
    ((column < 5)) || colour='#e8a0a0'
    ((row != 2 || column != 3)) || colour='#1e5aa8'
    cells+=(-fill "$colour" -draw "rectangle $x,$y $((x + 4)),$((y + 4))")
  done
done

/usr/bin/convert -size 64x64 xc:none \
  -stroke '#4a525c' -strokewidth 2 \
  -fill white -draw 'roundrectangle 4,8 59,59 5,5' \
  -fill '#c8302c' -draw 'roundrectangle 4,8 59,24 5,5' \
  -stroke none -fill '#c8302c' -draw 'rectangle 5,18 58,23' \
  -stroke '#4a525c' -strokewidth 2 -draw 'line 5,24 58,24' \
  -stroke none -fill '#4a525c' -draw 'roundrectangle 15,3 19,14 2,2' -draw 'roundrectangle 44,3 48,14 2,2' \
  "${cells[@]}" \
  -colors 256 PNG8:datumwerk.png
/usr/bin/convert datumwerk.png datumwerk.ico
