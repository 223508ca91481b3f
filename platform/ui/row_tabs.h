#pragma once
#include <QString>
#include <QWidget>
#include <vector>

class QStackedWidget;

namespace ui {

// A tab control whose tabs stand in rows of equal width, filled in tab order from the top row
// down, with the pages below the rows. Unlike a multi-row tab bar that brings the chosen row next
// to the page, the rows keep their places whichever tab is chosen; the chosen tab takes the page's
// colour and opens onto the row or the page below it.
// A click on a tab, Ctrl+Tab and Ctrl+Shift+Tab (also Ctrl+PageDown and Ctrl+PageUp, wrapping
// round) and, while the control has the focus, the left and right arrow keys choose a tab.
class RowTabs : public QWidget {
    Q_OBJECT
public:
    RowTabs(int tabs_per_row, int tab_height, QWidget* parent);

    // Adds a page with its tab after the others; answers the tab's index.
    int addTab(QWidget* page, const QString& text);

    int count() const { return static_cast<int>(texts_.size()); }
    int currentIndex() const { return current_; }
    void setCurrentIndex(int index);
    QString tabText(int index) const { return texts_.at(static_cast<size_t>(index)); }
    QWidget* widget(int index) const;

    // Where tab index stands in this control.
    QRect tabRect(int index) const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Rows() const;
    int RowsHeight() const { return Rows() * tab_height_; }
    void PlacePages();
    void Step(int offset, bool wrap);

    const int tabs_per_row_;
    const int tab_height_;
    std::vector<QString> texts_;
    QStackedWidget* pages_;
    int current_ = -1;
};

}  // namespace ui
