#!/bin/bash
# The contact sheet of the data set: every generated picture with its file name and size, in file
# name order, put together by ImageMagick's montage. A JPEG with an "_a.jpg" partner is shown with
# that partner applied as its alpha, as the game shows it; transparent parts show a dark checker.
# Pictures larger than a cell are shown shrunk to it; the label keeps their own size.
# Usage: contact_sheet.sh <sheet.png> <label font> <scratch folder> <picture>...
# The programs are $CONVERT and $MONTAGE, convert and montage on the path when unset.
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: $0 <sheet.png> <label font> <scratch folder> <picture>..." >&2; exit 2; }
sheet=$1
font=$2
scratch=$3
shift 3
convert=${CONVERT:-convert}
montage=${MONTAGE:-montage}

rm -rf "$scratch"
mkdir -p "$scratch"
"$convert" -size 16x16 xc:'#42424a' -fill '#525259' -draw 'rectangle 0,0 7,7' -draw 'rectangle 8,8 15,15' \
  "$scratch/checker.png"

mapfile -t pictures < <(for p in "$@"; do printf '%s\t%s\n' "${p##*/}" "$p"; done | LC_ALL=C sort | cut -f2)
tiles=()
for picture in "${pictures[@]}"; do
  name=${picture##*/}
  partner=${picture%.jpg}_a.jpg
  if [[ $picture == *.jpg && -f $partner ]]; then
    merged=$scratch/${name%.jpg}.png
    "$convert" "$picture" "$partner" -alpha off -compose CopyOpacity -composite "$merged"
    picture=$merged
  fi
  # A label is read with its escapes: %wx%h is the picture's size, a % in the name is doubled.
  tiles+=(-label "${name//%/%%}  %wx%h" "$picture")
done

# No time stamps in the sheet, so an unchanged data set gives the same file.
"$montage" -font "$font" -pointsize 14 -fill '#f2e6b8' -texture "$scratch/checker.png" \
  -title "Vellmora data set: every generated picture (the engine's own windows: windows_contact.png)" \
  -tile 8x -geometry '320x320>+8+8' "${tiles[@]}" -depth 8 -define png:exclude-chunks=date,time "$sheet"
