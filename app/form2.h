#pragma once
#include <QLabel>
#include <QWidget>
#include <array>

namespace app {

// The progress window of the device search: a black, borderless strip with a banner, the text of
// the current step and a light-green bar that grows as the cover over it moves right.
class Form2 : public QWidget {
public:
    explicit Form2(const QString& banner_title);

    // Moves the cover's left edge to the track's width times the fraction (whole twips, ties to even).
    void SetProgress(double fraction);

    QLabel* Image1;
    QLabel* Lb_msg;
    // (0) the track, (1) the cover lying inside it.
    std::array<QWidget*, 2> Pic_ProgressBar;
};

}  // namespace app
