#pragma once
#include <QWidget>
#include <cstdint>

namespace ui {

// A rectangle outline drawn just inside its own bounds; the mouse passes through it to the window.
class RectangleShape : public QWidget {
    Q_OBJECT
public:
    RectangleShape(std::uint32_t border_bgr, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor border_;
};

}  // namespace ui
