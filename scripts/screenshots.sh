#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a virtual X server: each operation
# window after Run, the menu, the kernel lab, the edge pipeline, a row profile, a worksheet's first
# page, the explanation panel (by mouse, by keyboard, in Persian), a paused run, and the patterns.
# Writes docs/screenshots/*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build xvfb xauth xdotool imagemagick poppler-utils

out=docs/screenshots
mkdir -p "$out"
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
sleep 1

# No window manager runs, so every window opens at the top left of the screen and the controls
# stand where the layouts put them.
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.5}"; }
shoot() { import -window root -crop "$2+0+0" +repage "$out/$1.png"; }

build/edgelab &
program=$!
sleep 2

# name      window size  Run        Back       option in the menu
windows=(
  "ordinary  598x683      162 628    402 628    224 44"
  "roberts   636x727      166 684    422 684    224 104"
  "sobel     598x713      158 676    398 676    234 160"
  "averaging 598x445      154 396    394 396    232 216"
)
first=1
for entry in "${windows[@]}"; do
    read -r name size run_x run_y back_x back_y op_x op_y <<<"$entry"
    if ((!first)); then
        click "$op_x" "$op_y"
        click 158 380 1  # OK
    fi
    first=0
    click "$run_x" "$run_y" 5  # three passes of about a second each, then some
    shoot "$name" "$size"
    click "$back_x" "$back_y" 1
done
shoot menu 477x490
kill $program

# The kernel lab: textbook Sobel on the photograph with noise, a threshold and the direction,
# and the explanation of one G pixel.
setup=$(mktemp --suffix=.json)
trap 'kill $xvfb 2>/dev/null || true; rm -f "$setup"' EXIT
cat >"$setup" <<'JSON'
{"edgelab-setup": 1,
 "kernel": {"width": 3, "height": 3, "anchor": [1, 1], "weights": [-1, 0, 1, -2, 0, 2, -1, 0, 1]},
 "kernel-y": {"width": 3, "height": 3, "anchor": [1, 1], "weights": [-1, -2, -1, 0, 0, 0, 1, 2, 1]},
 "divisor": 1, "rounding": "zero", "mapping": "abs", "magnitude": "euclid", "g-from": "sums",
 "border": "replicate", "start": 0, "noise": {"kind": "gaussian", "amount": 8, "seed": 3},
 "direction": true, "threshold": 100}
JSON
build/edgelab --setup "$setup" &
program=$!
sleep 2
shoot lab 1142x616
xdotool mousemove 100 400
sleep 0.3
xdotool mousemove 104 404
sleep 1
shoot lab-explained 1142x900
kill $program

# The edge pipeline on the photograph.
build/edgelab --canny &
program=$!
sleep 2
shoot pipeline 1000x552
kill $program

# The row profile of the designed "Sobel" on the photograph, through the man's shoulders; it opens
# beside the window.
build/edgelab &
program=$!
sleep 2
click 402 628 1  # Back
click 234 160    # "Sobel"
click 158 380 1  # OK
click 158 676 5  # Run
xdotool key ctrl+p
sleep 1
xdotool mousemove 420 200
sleep 0.5
xdotool mousemove 420 202
sleep 0.5
xdotool mousemove 590 330  # off the panes: the panel goes, the row stays
sleep 1
import -window root -crop 650x470+606+0 +repage "$out/row-profile.png"
kill $program

# The first page of a worksheet, as the PDF prints it.
sheet=$(mktemp -d)
build/edgelab --worksheet sobel --seed 3 --out "$sheet/sheet.pdf"
pdftoppm -r 80 -png -f 1 -l 1 -singlefile "$sheet/sheet.pdf" "$out/worksheet"
rm -r "$sheet"
# The explanation panel on a G pixel; a paused run with its marks; a panel pinned by keyboard alone
# (Tab to G, the arrows, Enter); and the Persian panel. All in the ordinary-derivative window.
build/edgelab &
program=$!
sleep 2
click 162 628 5            # Run, and let it finish
xdotool mousemove 452 120  # G, at the camera
sleep 0.3
xdotool mousemove 454 121
sleep 1
shoot explained 1100x760
xdotool mousemove 560 660  # off the panes
click 162 628 1.2          # Run again, then pause it partway
xdotool key space
sleep 1
shoot paused 598x683
xdotool key End
sleep 1
click 162 628 5
xdotool mousemove 560 660
sleep 0.5
for _ in 1 2 3; do  # Back, the source, G
    xdotool key Tab
    sleep 0.2
done
for _ in $(seq 20); do xdotool key Right; done
xdotool key Return
sleep 1
shoot keyboard 1100x760
kill $program

build/edgelab --lang fa &
program=$!
sleep 2
click 162 628 5
xdotool mousemove 452 120
sleep 0.3
xdotool mousemove 454 121
sleep 1
shoot persian-panel 1100x760
kill $program

# The patterns, each as the source pane shows it.
patterns=$(mktemp -d)
tiles=()
while IFS=$'\t' read -r name _; do
    build/edgelab --export ordinary --picture "$name" --out "$patterns/$name" >/dev/null
    tiles+=(-label "$name" "$patterns/$name/source.png")
done < <(build/edgelab --list-pictures --lang en)
montage "${tiles[@]}" -tile 5x -geometry +6+6 -font DejaVu-Sans -pointsize 14 "$out/patterns.png"
rm -r "$patterns"
echo "screenshots written to $out"
