#!/usr/bin/env bash
# Starts the built program for the first time on a virtual X server (run under xvfb-run): once the
# start-up shows the terms of use and waits for an answer, the system ends the program with SIGTERM,
# as at logout. It must end by itself with status 0.
#   terms_wait_road.sh PROGRAM
set -euo pipefail
program=$1
source "$(dirname "$0")/../support/monitor_road.sh"

start_program "$program"
terms=$(find_window '^Brivane Ver1\.13$')
eval "$(xdotool getwindowgeometry --shell "$terms")"
echo "shown window: ${WIDTH}x${HEIGHT}"
end_by_signal TERM
