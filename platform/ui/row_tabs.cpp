/*
 * Lays out tabs in fixed rows above a QStackedWidget that holds the pages. The control keeps the
 * tab texts and the chosen index itself, while the stack shows the matching page. The constructor,
 * addTab and each resize call PlacePages, so the stack fills the space under however many rows
 * there are. setCurrentIndex is the one place the choice changes, whether from clicks, keys or
 * Step. Painting draws the page frame first, then each tab, with the chosen one standing taller.
 */
#include "platform/ui/row_tabs.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace ui {
namespace {

// The chosen tab stands this much taller than the others of its row.
constexpr int kRaise = 2;

}  // namespace

RowTabs::RowTabs(int tabs_per_row, int tab_height, QWidget* parent)
    : QWidget(parent), tabs_per_row_(tabs_per_row), tab_height_(tab_height), pages_(new QStackedWidget(this)) {
    // Tab focus lets the Tab key reach the control, so the arrow keys can work there.
    setFocusPolicy(Qt::TabFocus);
    PlacePages();
}

int RowTabs::addTab(QWidget* page, const QString& text) {
    texts_.push_back(text);
    pages_->addWidget(page);
    PlacePages();
    // The first tab added becomes current; later ones leave the choice as it is.
    if (current_ < 0) setCurrentIndex(0);
    update();
    return count() - 1;
}

void RowTabs::setCurrentIndex(int index) {
    // Out-of-range or repeated indexes do nothing, so currentChanged fires only on a real change.
    if (index < 0 || index >= count() || index == current_) return;
    current_ = index;
    pages_->setCurrentIndex(index);
    update();
    emit currentChanged(index);
}

QWidget* RowTabs::widget(int index) const { return pages_->widget(index); }

QRect RowTabs::tabRect(int index) const {
    // Each tab is the control's width divided by tabs per row, rounded down. E.g. 301 pixels at 3
    // per row give 100-pixel tabs, so tab 4 stands at (100, tab_height).
    const int width = this->width() / tabs_per_row_;
    return {index % tabs_per_row_ * width, index / tabs_per_row_ * tab_height_, width, tab_height_};
}

// The count of rows rounds up and is at least one even with no tabs, e.g. 7 tabs at 3 per row make
// 3 rows.
int RowTabs::Rows() const { return std::max(1, (count() + tabs_per_row_ - 1) / tabs_per_row_); }

void RowTabs::PlacePages() { pages_->setGeometry(0, RowsHeight(), width(), height() - RowsHeight()); }

void RowTabs::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlacePages();
}

void RowTabs::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor light = colours.color(QPalette::Light);
    const QColor dark = colours.color(QPalette::Dark);
    const QRect pane(0, RowsHeight(), width(), height() - RowsHeight());
    painter.setPen(light);
    painter.drawLine(pane.topLeft(), pane.topRight());
    painter.drawLine(pane.topLeft(), pane.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(pane.bottomLeft(), pane.bottomRight());
    painter.drawLine(pane.topRight(), pane.bottomRight());

    for (int index = 0; index < count(); ++index) {
        const bool chosen = index == current_;
        // Unchosen tabs start kRaise pixels lower; the width shrinks by one to leave a line
        // between neighbours.
        QRect tab = tabRect(index).adjusted(0, chosen ? 0 : kRaise, -1, 0);
        // Unchosen tabs are a shade darker than the button colour.
        painter.fillRect(tab, chosen ? colours.color(QPalette::Window) : colours.color(QPalette::Button).darker(108));
        painter.setPen(light);
        painter.drawLine(tab.topLeft(), tab.topRight());
        painter.drawLine(tab.topLeft(), tab.bottomLeft());
        painter.setPen(dark);
        painter.drawLine(tab.topRight(), tab.bottomRight());
        // Only a chosen tab in the bottom row touches the pane's top line; in a higher row it
        // meets the row below instead.
        if (chosen && tab.bottom() + 1 == pane.top()) {
            // Joined to the page: the page's top edge stops under the chosen tab.
            painter.setPen(colours.color(QPalette::Window));
            painter.drawLine(tab.left() + 1, pane.top(), tab.right() - 1, pane.top());
        }
        painter.setPen(colours.color(QPalette::WindowText));
        // The text is cut with an ellipsis to the tab's width less four pixels.
        const QString text = fontMetrics().elidedText(tabText(index), Qt::ElideRight, tab.width() - 4);
        painter.drawText(tab, Qt::AlignCenter, text);
        if (chosen && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = tab.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void RowTabs::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    for (int index = 0; index < count(); ++index) {
        // A press on a tab chooses it at once, without waiting for the release.
        if (tabRect(index).contains(event->position().toPoint())) return setCurrentIndex(index);
    }
    QWidget::mousePressEvent(event);
}

void RowTabs::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ControlModifier) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            const bool back = key == Qt::Key_Backtab || key == Qt::Key_PageUp ||
                              (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier));
            // Held down, the keys stop at either end instead of going round and round.
            Step(back ? -1 : 1, !event->isAutoRepeat());
            return;
        }
    } else if (hasFocus() && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // The arrows never wrap: past the first or last tab, setCurrentIndex refuses the index and
        // nothing changes.
        Step(key == Qt::Key_Left ? -1 : 1, false);
        return;
    }
    // Other keys are ignored so that the parent can handle them.
    event->ignore();
}

void RowTabs::Step(int offset, bool wrap) {
    // With no tabs there is nothing to step to, and the modulo below would divide by zero.
    if (count() == 0) return;
    int next = current_ + offset;
    // count() is added before the remainder, so a step back from tab 0 of 5 gives (0 - 1 + 5) % 5
    // = 4.
    if (wrap) next = (next + count()) % count();
    setCurrentIndex(next);
}

}  // namespace ui
