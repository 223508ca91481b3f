#pragma once
#include <QWidget>

namespace gdi {
class Picture;
}

namespace scope {

// The oscilloscope screen as the user sees it: paints the image of a picture at its top-left
// corner, unscaled and never greyed (also while the window is disabled by a dialog). Black until a
// picture is given. Call update() after the picture has received a new image.
class ScreenView : public QWidget {
    Q_OBJECT
public:
    explicit ScreenView(QWidget* parent = nullptr);

    void Show(const gdi::Picture& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const gdi::Picture* picture_ = nullptr;
};

}  // namespace scope
