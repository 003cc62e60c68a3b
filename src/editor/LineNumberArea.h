#pragma once

#include <QWidget>

namespace kivo {

class HtmlEdit;

// A column at the left of an HtmlEdit with the number of each document line
// (counted from 1, as "Line n/m" and "Jump to line" count), drawn once at
// the top of a line the word wrap breaks, in the palette's colours; the
// caret's line is marked. The column is as wide as the highest number's
// digits need. Display only: the text and its printing are not touched.
//
// While it exists it keeps the edit's left viewport margin at its width
// (HtmlEdit sets it back to 0 when the column goes).
class LineNumberArea : public QWidget {
    Q_OBJECT
public:
    explicit LineNumberArea(HtmlEdit *edit);

    // The width the current number of lines needs.
    int neededWidth() const;
    // The number of the line that starts at viewport height `y`, or 0 when
    // no line starts there (for tests and tools).
    int numberAt(int y) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitToEdit();
    void followUpdate(const QRect &rect, int dy);
    void followCaret();

    HtmlEdit *m_edit;
    int m_width = 0;
    int m_caretLine = -1;
    int m_caretRows = 0;  // the caret line's rows when last drawn
};

} // namespace kivo
