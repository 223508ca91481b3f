#pragma once
#include <QGroupBox>

namespace ui {

// A frame drawn as the classic frame control: an etched border whose top edge runs through the
// middle of the caption, the caption standing on the border near the left. (The style's own
// group box puts the top edge below the caption, through controls placed just under it.)
class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(const QString& caption, QWidget* parent);

    // The rectangle the border runs along: two pixels wide, inside it.
    QRect BorderRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
