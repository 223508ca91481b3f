#pragma once
#include <QString>
#include <string>

namespace scope {

// What the person at the screen learns of captures that are not kept (a video or bitmap that
// cannot be created, video frames that cannot be written, a video that cannot be finished): each
// is told in one line on standard error, and the first since Rearm also in a plain box that does
// not wait, so that a session goes on recording while a full disk or a read-only folder costs
// one box, not one per frame.
class CaptureFailures {
public:
    void Rearm() { box_shown_ = false; }
    // Standard error gets `failed`, the file and the reason ("cannot create the video file PATH:
    // REASON"); the box `what`, the file and the reason on three lines.
    void Tell(const std::string& failed, const QString& what, const std::string& path, const std::string& reason);

private:
    bool box_shown_ = false;
};

}  // namespace scope
