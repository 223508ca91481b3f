#!/usr/bin/env bash
# Drives the built program into a log folder it may not write into (run under xvfb-run): types a
# comment, connects, lets it receive, disconnects, waits for the warning box of the failed log
# write, keeps a screenshot of it, answers it and closes the program through its file menu.
#   failed_log_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT SCREENSHOT
# The program runs without the power to override file permissions, so that a read-only folder
# holds for root too.
set -euo pipefail
program=$1 calls=$2 client_height=$3 screenshot=$4
source "$(dirname "$0")/../support/monitor_road.sh"
source "$(dirname "$0")/panel_session.sh"

start_program setpriv --bounding-set=-dac_override "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" "$client_height")

connect_and_receive "$panel" "$menu"
disconnect "$panel" "$menu"
box=$(find_window '^brivane$')
if [ -z "$box" ]; then echo "failed_log_road.sh: no warning box" >&2; exit 1; fi
sleep 0.5
shot "$screenshot"
click "$box" 20 20                                  # the box takes the keyboard
xdotool key Return
box_gone() { ! xdotool search --onlyvisible --name '^brivane$' >/dev/null; }
until_true box_gone || { echo "failed_log_road.sh: the warning box stays open" >&2; exit 1; }
close_by_menu "$panel" 100 $((menu + 200))
