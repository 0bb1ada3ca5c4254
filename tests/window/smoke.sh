#!/usr/bin/env bash
# Runs the game in a real window under Xvfb with a script that waits for the main menu and takes a
# screenshot, then checks that the window really presented frames and that the picture is not
# blank: it must hold many colours, not one.
#   smoke.sh QUILTORA_BINARY WORK_DIR
set -euo pipefail
binary=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"

xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$binary" --data-dir "$work" --mute --window 540x960 --script "$here/smoke.qs" >"$work/out.txt" 2>&1 || {
  echo "smoke: the game failed:"; cat "$work/out.txt"; exit 1; }

grep -q "first frame presented" "$work/quiltora.log" || { echo "smoke: no frame was presented"; cat "$work/out.txt"; exit 1; }
[ -s "$work/menu.png" ] || { echo "smoke: no screenshot"; exit 1; }
colours=$(identify -format '%k' "$work/menu.png")
echo "smoke: screenshot $(identify -format '%wx%h' "$work/menu.png") with $colours colours"
[ "$colours" -gt 50 ] || { echo "smoke: the picture is blank or nearly one colour"; exit 1; }
