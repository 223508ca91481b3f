# Session steps on the oscilloscope window for the road scripts to source after monitor_road.sh:
# places are pixels in the window's designed client area, below its menu bar.

# open_scope CLIENT_HEIGHT: starts the program (its arguments), finds its oscilloscope window as
# `scope` and its menu bar's height as `menu`.
open_scope() {
  local client_height=$1
  shift
  start_program "$@"
  scope=$(find_window 'OscilloScope$')
  menu=$(menu_height "$scope" "$client_height")
}

# connect_scope: connects, and waits until the device is open.
connect_scope() {
  opens=$(count canusb_Open)
  click "$scope" 37 $((menu + 21))        # Pic_Connect
  wait_for canusb_Open $((opens + 1))
}
