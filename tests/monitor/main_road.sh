#!/usr/bin/env bash
# Drives the built program like a user on a virtual X server (run under xvfb-run): types a
# comment, connects, lets it receive, disconnects, and closes it through its file menu.
#   main_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus. Clicks are placed from the panel's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3

count() { grep -c "^$1 " "$calls" 2>/dev/null || true; }
wait_for() {  # wait_for FUNCTION COUNT: until the driver has seen that many calls of FUNCTION
  for _ in $(seq 1 300); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  echo "main_road: no $2 calls of $1" >&2; return 1
}

"$program" & pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Brivane Ver1\.13$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - client_height))
click() { xdotool mousemove --window "$window" "$1" $((menu + $2)) click 1; sleep 0.3; }

opens=$(count canusb_Open)
click 210 90                      # TB_LogComment
xdotool key ctrl+a
xdotool type --delay 20 "road test"
click 38 21                       # Pic_Connect
wait_for canusb_Open $((opens + 1))
sleep 1.5
click 103 21                      # Pic_Disconnect
wait_for canusb_Close $((opens + 1))
sleep 0.5
xdotool mousemove --window "$window" 100 $((menu + 200))
xdotool key alt+f
sleep 0.3
xdotool key x                     # 終了(&X)
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
trap - EXIT
wait $pid
