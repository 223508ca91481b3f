#!/usr/bin/env bash
# Drives the built program's oscilloscope window like a user on a virtual X server (run under
# xvfb-run): connects, lets it draw, copies the screen to the clipboard and saves the clipboard's
# image, takes a snapshot, saves a picture of the whole screen, disconnects, and closes the program
# through its file menu.
#   scope_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT SCREENSHOT CLIPBOARD
# PROGRAM must open the oscilloscope window with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus; the picture of the screen goes to SCREENSHOT and the clipboard's image to
# CLIPBOARD (both PNG). Clicks are placed from the window's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3 screenshot=$4 clipboard=$5
source "$(dirname "$0")/../support/monitor_road.sh"
source "$(dirname "$0")/scope_session.sh"

open_scope "$client_height" "$program"
connect_scope
sleep 3
click "$scope" 571 $((menu + 106))      # PIC_ScreenCopy
clipboard_image() { xclip -selection clipboard -t image/png -o > "$clipboard" 2>/dev/null; }
until_true clipboard_image || { echo "scope_road.sh: no image in the clipboard" >&2; exit 1; }
click "$scope" 571 $((menu + 170))      # PIC_Snapshot
shot "$screenshot"
click "$scope" 37 $((menu + 53))        # Pic_Disconnect
wait_for canusb_Close $((opens + 1))
sleep 0.5
close_by_menu "$scope" 300 $((menu + 200))
