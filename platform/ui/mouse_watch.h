#pragma once
#include <QObject>

class QWidget;

namespace ui {

// Reports the mouse presses and clicks of any control, the way the classic controls raise
// MouseDown and Click: pressed() for every button at the press; clicked() when the left button
// goes down and comes up again over the control. A disabled control reports nothing.
class MouseWatch : public QObject {
    Q_OBJECT
public:
    explicit MouseWatch(QWidget* control);

signals:
    void pressed(Qt::MouseButton button);
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* control_;
    bool left_down_ = false;
};

}  // namespace ui
