/*
 * Converts designed twips into pixels at 15 per pixel and sizes, places and centres windows with
 * them. FirstShowCentring is an event filter owned by its window. It centres the window at its
 * first Show, then removes itself and deletes itself, so later showings keep the user's position.
 */
#include "platform/ui/geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ui {
namespace {
class FirstShowCentring : public QObject {
public:
    // Owned by the window, so it goes with the window even if the window is never shown.
    FirstShowCentring(QWidget* window, const QWidget* owner) : QObject(window), window_(window), owner_(owner) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) {
            CenterOn(window_, owner_);
            window_->removeEventFilter(this);
            deleteLater();
        }
        // Returning false lets the Show event still reach the window.
        return false;
    }

private:
    QWidget* window_;
    // Becomes null if the owner is destroyed before the show, and CenterOn then uses the primary
    // screen.
    QPointer<const QWidget> owner_;
};
}  // namespace

// Rounds half away from zero. Example: 22 twips give 1.47, so 1 pixel, and 23 give 1.53, so 2
// pixels.
int TwipsToPixels(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QSize TwipsSize(int width, int height) { return QSize(TwipsToPixels(width), TwipsToPixels(height)); }

void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(TwipsRect(left, top, width, height));
}

void SetClientSizeTwips(QWidget* window, int width, int height, Border border) {
    const QSize size = TwipsSize(width, height);
    if (border == Border::Fixed) {
        window->setFixedSize(size);
    } else {
        window->resize(size);
    }
}

void CenterOn(QWidget* window, const QWidget* owner) {
    QRect area;
    if (owner != nullptr && owner->isVisible()) {
        area = owner->frameGeometry();
    } else {
        const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        area = screen->availableGeometry();
    }
    const QSize size = window->frameGeometry().size();
    // Example: an area at x 0 that is 1920 wide and a window 800 wide put the window at x 560.
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void CenterWhenFirstShown(QWidget* window, const QWidget* owner) { new FirstShowCentring(window, owner); }

}  // namespace ui
