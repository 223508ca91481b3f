#!/usr/bin/env bash
# Drives the settings dialogs of the built program like a user on a virtual X server (run under
# xvfb-run): defines channel 1 in "Ch設定", connects and lets it receive, disconnects, switches
# to the 4-channel view in "共通設定" and closes the program through the new panel's menu.
#   settings_dialogs_road.sh PROGRAM CALL_LOG SCREENSHOTS
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus; the screen is saved while receiving and after the switch into SCREENSHOTS.
# Clicks are placed from the designed client areas (pixels) of the panel and the dialogs.
set -euo pipefail
program=$1 calls=$2 shots=$3

source "$(dirname "$0")/../support/monitor_road.sh"

start_program "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" 416)   # the 8-channel panel's client area is 416 pixels high

click "$panel" 100 $((menu + 200))
xdotool key alt+t; sleep 0.3; xdotool key Down Return     # ツール(&T) - Ch設定
channels=$(find_window 'Ch設定')
sleep 0.5
click "$channels" 48 33                 # CB_ch_on(0)
type_into "$channels" 82 57 0C0         # TB_CAN_ID(0): an identifier of the sample traffic
type_into "$channels" 144 57 1          # TB_StartByte(0)
type_into "$channels" 174 57 1          # TB_StartBit(0)
type_into "$channels" 204 57 16         # TB_Length(0)
click "$channels" 368 541               # Bt_OK

opens=$(count canusb_Open)
click "$panel" 38 $((menu + 21))        # Pic_Connect
wait_for canusb_Open $((opens + 1))
sleep 2
shot "$shots/channel1_receiving.png"
click "$panel" 103 $((menu + 21))       # Pic_Disconnect
wait_for canusb_Close $((opens + 1))
sleep 0.5

click "$panel" 100 $((menu + 200))
xdotool key alt+t; sleep 0.3; xdotool key Return          # ツール(&T) - 共通設定(&S)
common=$(find_window '共通設定')
sleep 0.5
click "$common" 272 33                  # RB_ViewCh(0) "4ch"
click "$common" 324 349                 # Bt_OK
sleep 1
shot "$shots/view_4ch.png"
shown=$(find_window '^Brivane Ver1\.13$')
eval "$(xdotool getwindowgeometry --shell "$shown")"
echo "shown panel: ${WIDTH}x${HEIGHT}"

close_by_menu "$shown" 300 150
