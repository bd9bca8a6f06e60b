#!/usr/bin/env bash
# Renders the program icon datumwerk.svg as the two committed files that builds
# without rsvg-convert need: datumwerk.png, 64 x 64 (the window's own icon, in
# its resources) and datumwerk.ico, 16 to 256 px (Windows). The Linux build
# renders the desktop's sizes from the SVG itself. Run it after editing the SVG.
set -euo pipefail
cd "$(dirname "$0")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 24 32 48 64 256; do
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" datumwerk.svg
done
# Without a time stamp, so the same SVG gives the same bytes.
/usr/bin/convert "$work/64.png" -define png:exclude-chunks=date,time PNG32:datumwerk.png
/usr/bin/convert "$work"/{16,24,32,48,64,256}.png datumwerk.ico
