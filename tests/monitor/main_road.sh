#!/usr/bin/env bash
# Drives the built program like a user on a virtual X server (run under xvfb-run): types a
# comment, connects, lets it receive, disconnects, and closes it through its file menu; or, when
# a signal is named (TERM, INT or HUP), the system ends it in the middle of the session instead.
#   main_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT [SIGNAL]
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus. Clicks are placed from the panel's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3 signal=${4:-}
source "$(dirname "$0")/../support/monitor_road.sh"

start_program "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" "$client_height")

opens=$(count canusb_Open)
type_into "$panel" 210 $((menu + 90)) "road test"   # TB_LogComment
click "$panel" 38 $((menu + 21))                    # Pic_Connect
wait_for canusb_Open $((opens + 1))
sleep 1.5
if [ -n "$signal" ]; then end_by_signal "$signal"; exit; fi
click "$panel" 103 $((menu + 21))                   # Pic_Disconnect
wait_for canusb_Close $((opens + 1))
sleep 0.5
close_by_menu "$panel" 100 $((menu + 200))
