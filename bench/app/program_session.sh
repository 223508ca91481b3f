#!/usr/bin/env bash
# Runs the built program like a user on the virtual X server of xvfb-run: connects its 50-channel
# panel, lets the session run for a second, and prints the processor time the program (all its
# threads) then takes over SECONDS and the length of that span, both in seconds; then ends it with
# SIGTERM, which disconnects, writes the session's last log file and closes the program in order.
#   program_session.sh PROGRAM CALL_LOG SECONDS
# CALL_LOG is the driver call log of the program's bus, whose one device is a CANUSB adapter.
set -euo pipefail
program=$1 calls=$2 seconds=$3
source "$(dirname "$0")/../../tests/support/monitor_road.sh"
# Standard output carries the figures alone.
exec 3>&1 1>&2

# utime and stime of /proc/PID/stat (the 14th and 15th fields), in clock ticks; the command name
# before them is in parentheses.
cpu_ticks() {
  local stat
  stat=$(< "/proc/$pid/stat")
  read -r -a fields <<< "${stat##*) }"
  echo $((fields[11] + fields[12]))
}

start_program "$program"
panel=$(find_window '^Brivane Ver1\.13$')
menu=$(menu_height "$panel" 623)   # the 50-channel panel's client area
click "$panel" 38 $((menu + 22))   # Pic_Connect
wait_for canusb_Open 1
sleep 1
ticks_before=$(cpu_ticks) start=$(date +%s.%N)
sleep "$seconds"
ticks_after=$(cpu_ticks) end=$(date +%s.%N)
LC_ALL=C awk -v ticks=$((ticks_after - ticks_before)) -v hz="$(getconf CLK_TCK)" -v start="$start" -v end="$end" \
  'BEGIN { print ticks / hz, end - start }' >&3
end_by_signal TERM
