#!/usr/bin/env bash
# Drives the built program's oscilloscope window on an X server of the script's own: connects, lets
# it record for three seconds, then ends the X server under it. The program must end by itself,
# with status 1 (the display was lost).
#   display_loss_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT
# PROGRAM must open the oscilloscope window with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus. Clicks are placed from the window's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3
source "$(dirname "$0")/../support/monitor_road.sh"
source "$(dirname "$0")/scope_session.sh"

start_display
open_scope "$client_height" "$program"
connect_scope
sleep 3
end_display
status=0
wait_for_end || status=$?
[ "$status" -eq 1 ] || { echo "$(basename "$0"): after the display's end the status is $status" >&2; exit 1; }
