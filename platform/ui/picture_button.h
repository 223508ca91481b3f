#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>

namespace ui {

// A picture box used as a button: it paints its own face at its top-left corner on its back
// colour, unscaled and never greyed, also while it or its window is disabled. The caller shows
// the disabled look by giving it another face. It clicks like the classic control (left button
// down and up over it) and not at all while disabled.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setFace(const QImage& face);
    const QImage& face() const { return face_; }
    void setBackColor(std::uint32_t bgr);

signals:
    void pressed(Qt::MouseButton button);
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage face_;
    QColor back_;
};

}  // namespace ui
