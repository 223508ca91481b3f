#!/usr/bin/env bash
# Drives the settings dialogs of the built program like a user on a virtual X server (run under
# xvfb-run): defines channel 1 in "Ch設定", connects and lets it receive, disconnects, switches
# to the 4-channel view, the 21-channel view, the 50-channel view (where it receives again) and
# then the oscilloscope in "共通設定", renames channel 1 there in "Ch設定", sets 2 sec per
# division in "オシロスコープ設定" and closes the program through the oscilloscope window's menu.
#   settings_dialogs_road.sh PROGRAM CALL_LOG SCREENSHOTS
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus; pictures of the screen go into SCREENSHOTS. Clicks are placed from the
# designed client areas (pixels) of the windows and the dialogs.
set -euo pipefail
program=$1 calls=$2 shots=$3

source "$(dirname "$0")/../support/monitor_road.sh"

# use_window TITLE CLIENT_HEIGHT: the shown window whose title matches TITLE, with a client area
# of CLIENT_HEIGHT pixels, takes the clicks from now on.
use_window() {
  window=$(find_window "$1")
  menu=$(menu_height "$window" "$2")
  echo "shown window: $(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')x$2"
}

# tool_menu DOWNS TITLE: picks the entry DOWNS below the first of the window's ツール(&T) menu and
# answers the dialog that opens, whose title matches TITLE.
tool_menu() {
  click "$window" 100 $((menu + 120))
  xdotool key alt+t; sleep 0.3
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  find_window "$2"; sleep 0.5
}

# switch_view X Y: picks the view option at (X, Y) in "共通設定" and answers OK.
switch_view() {
  common=$(tool_menu 0 '共通設定')
  click "$common" "$1" "$2"
  click "$common" 324 349                 # Bt_OK
  sleep 1
}

start_program "$program"
window=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$window" 416)      # the 8-channel panel

channels=$(tool_menu 1 'Ch設定')
click "$channels" 48 53                 # CB_ch_on(0)
type_into "$channels" 82 76 0C0         # TB_CAN_ID(0): an identifier of the sample traffic
type_into "$channels" 144 76 1          # TB_StartByte(0)
type_into "$channels" 174 76 1          # TB_StartBit(0)
type_into "$channels" 204 76 16         # TB_Length(0)
shot "$shots/channel_dialog.png"
click "$channels" 368 541               # Bt_OK

# receive SCREENSHOT...: connects, lets the panel receive for a while, keeps the screen (a second
# apart for each further picture) and disconnects.
receive() {
  local opens
  opens=$(count canusb_Open)
  click "$window" 38 $((menu + 21))     # Pic_Connect
  wait_for canusb_Open $((opens + 1))
  sleep 2
  shot "$1"
  for picture in "${@:2}"; do sleep 1; shot "$picture"; done
  click "$window" 103 $((menu + 21))    # Pic_Disconnect
  wait_for canusb_Close $((opens + 1))
  sleep 0.5
}

receive "$shots/channel1_receiving.png"

switch_view 272 33                      # RB_ViewCh(0) "4ch"
shot "$shots/view_4ch.png"
use_window '^Brivane Ver1\.13$' 246     # the 4-channel panel

switch_view 272 53                      # RB_ViewCh(3) "21ch"
shot "$shots/view_21ch.png"
use_window '^Brivane Ver1\.13$' 535     # the 21-channel panel

switch_view 386 53                      # RB_ViewCh(5) "50ch"
use_window '^Brivane Ver1\.13$' 623     # the 50-channel panel
# Long values and statistics of channels 5 to 8 (negative, ten digits and more, exponent forms).
receive "$shots/view_50ch_live.png" "$shots/view_50ch_long_values.png"

switch_view 272 73                      # RB_ViewCh(6) "オシロスコープ表示"
use_window 'OscilloScope$' 399          # the oscilloscope window
channels=$(tool_menu 1 'Ch設定')
type_into "$channels" 129 98 engine     # TB_Comment(0): the legend of channel 1
click "$channels" 368 541               # Bt_OK
sleep 1
shot "$shots/scope_legend.png"
scope_settings=$(tool_menu 2 'Oscillo Configuration')
shot "$shots/scope_settings_ch1.png"    # the dialog opens on its tab "Ch 1"
type_into "$scope_settings" 300 288 2   # TB_time_div: 2 sec per division
click "$scope_settings" 233 333         # Bt_OK
sleep 1
shot "$shots/scope_time_base.png"

close_by_menu "$window" 100 $((menu + 120))
