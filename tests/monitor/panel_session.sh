# Session steps on the 8-channel panel for the road scripts to source after monitor_road.sh:
# places are pixels in the panel's designed client area, below its menu bar of `menu` pixels.

# connect_and_receive PANEL MENU: types the session comment, connects, lets it receive for
# RECEIVE_SECONDS (1.5 s).
connect_and_receive() {
  opens=$(count canusb_Open)
  type_into "$1" 210 $(($2 + 90)) "road test"   # TB_LogComment
  click "$1" 38 $(($2 + 21))                    # Pic_Connect
  wait_for canusb_Open $((opens + 1))
  sleep "${RECEIVE_SECONDS:-1.5}"
}

# disconnect PANEL MENU: disconnects the session that connect_and_receive started.
disconnect() {
  click "$1" 103 $(($2 + 21))                   # Pic_Disconnect
  wait_for canusb_Close $((opens + 1))
}
