#!/bin/sh
# Draws the IDR_MAINFRAME icon (an identity card with a check mark) with ImageMagick and
# writes it at the sizes the window system asks for. Run by hand after changing the picture.
set -eu
cd "$(dirname "$0")"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 512x512 xc:none \
  -fill '#eaf2fb' -stroke '#23507e' -strokewidth 14 -draw 'roundrectangle 28,84 484,428 40,40' \
  -stroke none -fill '#2f6fb0' -draw 'roundrectangle 35,91 477,170 34,34' -draw 'rectangle 35,140 477,170' \
  -fill '#2f6fb0' -draw 'circle 140,250 140,206' -draw 'ellipse 140,360 78,58 180,360' \
  -fill '#8aa9c8' -draw 'roundrectangle 236,214 440,236 10,10' -draw 'roundrectangle 236,268 400,290 10,10' \
  -draw 'roundrectangle 236,322 330,344 10,10' \
  -fill '#2e9b4f' -stroke white -strokewidth 12 -draw 'circle 392,384 392,296' \
  -fill none -stroke white -strokewidth 26 -draw 'polyline 346,386 380,420 440,350' \
  "$master"
for size in 128 64 48 32 16; do
  convert "$master" -filter Lanczos -resize ${size}x${size} -strip PNG32:IDR_MAINFRAME/velmora-$size.png
done
