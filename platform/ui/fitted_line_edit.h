#pragma once
#include <QLineEdit>

#include "platform/ui/text_fit.h"

namespace ui {

// A locked text box whose text always shows whole (text_fit.h): in its font where it fits, else in
// the largest smaller size that holds it, down to the smallest legible size; a text that not even
// that holds ends in "…", and the whole text is then the box's tooltip. Its text (text()) stays the
// text as given; only the drawing changes. The line stands left in the box, centred on its height,
// and moves up or down by the fewest pixels that keep every glyph's ink inside the box.
class FittedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    FittedLineEdit(const QString& text, QWidget* parent);

    // The text and size it is drawn in now.
    const FittedText& Shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Refit();
    QFont FontAt(int pixels) const;
    bool Fits(const QString& text, int pixels) const;
    // Where the line of a text stands in the box: its baseline.
    int Baseline(const QString& text, const QFont& font) const;

    QFont designed_;
    FittedText shown_;
    int baseline_ = 0;
    QString tip_;  // the box's own tooltip, while the whole text stands in for it
    bool refitting_ = false;
};

}  // namespace ui
