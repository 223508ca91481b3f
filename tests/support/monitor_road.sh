# Steps of driving the built program like a user on the virtual screen of RunOnVirtualScreen
# (1024 x 768), for the road scripts to source after setting `calls`, the driver call log of the
# program's bus. Places in windows are pixels from the window's top-left corner.

count() { grep -c "^$1 " "$calls" 2>/dev/null || true; }

wait_for() {  # wait_for FUNCTION COUNT: until the driver has seen that many calls of FUNCTION
  for _ in $(seq 1 300); do [ "$(count "$1")" -ge "$2" ] && return 0; sleep 0.1; done
  echo "$(basename "$0"): no $2 calls of $1" >&2; return 1
}

# until_true COMMAND...: runs the command every 0.1 s until it succeeds, for up to 30 s; fails when
# it never does.
until_true() {
  for _ in $(seq 1 300); do "$@" && return 0; sleep 0.1; done
  return 1
}

shot() { ffmpeg -loglevel error -y -f x11grab -video_size 1024x768 -i "$DISPLAY" -frames:v 1 "$1"; }

find_window() { timeout 30 xdotool search --sync --onlyvisible --name "$1" | head -n 1; }

# menu_height WINDOW CLIENT_HEIGHT: the height above a window's client area of CLIENT_HEIGHT pixels.
menu_height() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo $((HEIGHT - $2))
}

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

type_into() { click "$1" "$2" "$3"; xdotool key ctrl+a; xdotool type --delay 20 "$4"; }

# The program starts with every signal at its default action, as from a terminal: a shell would
# have a background command ignore SIGINT. The arguments are the command: the program, maybe
# behind a command that runs it.
start_program() {
  env --default-signal "$@" & pid=$!
  trap 'kill $pid ${xvfb:-} 2>/dev/null || true' EXIT
}

# wait_for_end: waits up to 10 s for the program to end and answers its exit status; the status
# of a program that has not ended by then is 124.
wait_for_end() {
  for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
  kill -0 $pid 2>/dev/null && return 124
  trap - EXIT
  local status=0
  wait $pid || status=$?
  return $status
}

# close_by_menu WINDOW X Y: closes a window through its file menu's 終了(&X) after a click at
# (X, Y), a place without a control of its own, gives it the keyboard; waits for the program's end.
close_by_menu() {
  click "$1" "$2" "$3"
  xdotool key alt+f; sleep 0.3; xdotool key x
  wait_for_end
}

# end_by_signal NAME...: the system ends the program (TERM, INT or HUP; several are sent back to
# back, as a logout sends TERM and HUP) whatever it is doing; it must end by itself with status 0.
end_by_signal() {
  local name
  for name in "$@"; do kill -s "$name" $pid; done
  local status=0
  wait_for_end || status=$?
  [ "$status" -eq 0 ] || { echo "$(basename "$0"): after $* the program's status is $status" >&2; return 1; }
}

# start_display: starts an X server of the script's own (1024 x 768) and points DISPLAY at it,
# for a road that takes the display away from the program (end_display); run without xvfb-run.
start_display() {
  local number
  number=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" 2>/dev/null & xvfb=$!
  for _ in $(seq 1 100); do [ -s "$number" ] && break; sleep 0.1; done
  DISPLAY=:$(cat "$number"); export DISPLAY
  rm -f "$number"
}

# end_display: the X server ends under the program, as at logout or when it is killed.
end_display() { kill "$xvfb"; wait "$xvfb" 2>/dev/null || true; }
