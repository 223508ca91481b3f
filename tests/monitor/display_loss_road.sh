#!/usr/bin/env bash
# Drives the built program on an X server of the script's own: types a comment, connects, lets it
# receive, then ends the X server under it; when a signal is named (TERM), the system sends it
# first and the X server ends within 50 ms, as at logout. The program must end by itself, with
# status 1 (the display was lost) or, after the signal, 0 when its orderly end came first.
#   display_loss_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT [SIGNAL]
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus. Clicks are placed from the panel's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3 signal=${4:-}
source "$(dirname "$0")/../support/monitor_road.sh"
source "$(dirname "$0")/panel_session.sh"

start_display
start_program "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" "$client_height")
connect_and_receive "$panel" "$menu"
lost=(1)
if [ -n "$signal" ]; then
  kill -s "$signal" $pid
  sleep 0.03
  lost=(0 1)
fi
end_display
status=0
wait_for_end || status=$?
[[ " ${lost[*]} " == *" $status "* ]] || { echo "$(basename "$0"): after the display's end the status is $status" >&2; exit 1; }
