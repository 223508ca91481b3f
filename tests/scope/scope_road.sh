#!/usr/bin/env bash
# Drives the built program's oscilloscope window like a user on a virtual X server (run under
# xvfb-run): connects, lets it draw, saves a picture of the screen, disconnects, and closes it
# through its file menu.
#   scope_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT SCREENSHOT SCREEN_SIZE
# PROGRAM must open the oscilloscope window with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus; the picture of the whole screen (SCREEN_SIZE, e.g. 1024x768) goes to
# SCREENSHOT as PNG. Clicks are placed from the window's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3 screenshot=$4 screen=$5
source "$(dirname "$0")/../support/monitor_road.sh"

start "$program" 'OscilloScope$' "$client_height"
opens=$(count canusb_Open)
click 37 21                       # Pic_Connect
wait_for canusb_Open $((opens + 1))
sleep 3
ffmpeg -loglevel error -y -f x11grab -video_size "$screen" -i "$DISPLAY" -frames:v 1 "$screenshot"
click 37 53                       # Pic_Disconnect
wait_for canusb_Close $((opens + 1))
sleep 0.5
close_by_menu 300 200
