#pragma once
#include <QImage>

namespace app {

// Faces of the monitor windows' connect ("ON", 56 x 25) and disconnect ("OFF", 57 x 25) buttons:
// a dark ground with a light top and left edge and a grey bottom and right edge; the word is
// green while the button works and grey while it is disabled.
QImage ConnectFace(bool enabled);
QImage DisconnectFace(bool enabled);

}  // namespace app
