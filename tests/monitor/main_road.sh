#!/usr/bin/env bash
# Drives the built program like a user on a virtual X server (run under xvfb-run): types a
# comment, connects, lets it receive, disconnects, and closes it through its file menu; or, when
# signals are named (TERM, INT or HUP), the system sends them back to back in the middle of the
# session instead. With FILE_SIZE_LIMIT set (KiB), the program's files are held to that size
# (ulimit -f) once its session runs (the driver call log that tells the script so grows past it
# before); RECEIVE_SECONDS sets how long it receives (1.5 s).
#   main_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT [SIGNAL...]
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus. Clicks are placed from the panel's designed client area (pixels).
set -euo pipefail
program=$1 calls=$2 client_height=$3
signals=("${@:4}")
source "$(dirname "$0")/../support/monitor_road.sh"
source "$(dirname "$0")/panel_session.sh"

start_program "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" "$client_height")

connect_and_receive "$panel" "$menu"
[ -z "${FILE_SIZE_LIMIT:-}" ] || prlimit --pid $pid --fsize=$((FILE_SIZE_LIMIT * 1024))
if [ ${#signals[@]} -gt 0 ]; then end_by_signal "${signals[@]}"; exit; fi
disconnect "$panel" "$menu"
sleep 0.5
close_by_menu "$panel" 100 $((menu + 200))
