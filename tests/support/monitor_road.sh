# Steps of driving the built program's monitor window like a user on a virtual X server, for
# the road scripts to source after setting `calls` (the driver call log of the program's bus).

count() { grep -c "^$1 " "$calls" 2>/dev/null || true; }

wait_for() {  # wait_for FUNCTION COUNT: until the driver has seen that many calls of FUNCTION
  for _ in $(seq 1 300); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  echo "$(basename "$0"): no $2 calls of $1" >&2; return 1
}

# start PROGRAM TITLE CLIENT_HEIGHT: starts the program and waits for its window whose title
# matches TITLE; clicks are then placed on the window's client area of CLIENT_HEIGHT pixels.
start() {
  "$1" & pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "$2" | head -n 1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu=$((HEIGHT - $3))
}

click() { xdotool mousemove --window "$window" "$1" $((menu + $2)) click 1; sleep 0.3; }

# close_by_menu X Y: closes the window through its file menu's 終了(&X), the mouse resting at
# (X, Y) of the client area, and waits for the program's end.
close_by_menu() {
  xdotool mousemove --window "$window" "$1" $((menu + $2))
  xdotool key alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  trap - EXIT
  wait $pid
}
