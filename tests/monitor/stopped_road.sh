#!/usr/bin/env bash
# Drives the built program like a user on a virtual X server (run under xvfb-run): connects, lets
# it receive for half a second, then stops it three times for 1.5 s (kill -STOP, kill -CONT, as a
# loaded machine or a debugger stops a process), half a second apart, and ends it with SIGTERM,
# which writes the session's last log file.
#   stopped_road.sh PROGRAM CALL_LOG CLIENT_HEIGHT
# PROGRAM must show the 8-channel panel with a CANUSB adapter selected; CALL_LOG is the driver
# call log of its bus.
set -euo pipefail
program=$1 calls=$2 client_height=$3
source "$(dirname "$0")/../support/monitor_road.sh"
source "$(dirname "$0")/panel_session.sh"

start_program "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" "$client_height")

RECEIVE_SECONDS=0.5 connect_and_receive "$panel" "$menu"
for _ in 1 2 3; do
  kill -STOP $pid
  sleep 1.5
  kill -CONT $pid
  sleep 0.5
done
end_by_signal TERM
