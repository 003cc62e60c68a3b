#pragma once

#include <QColor>
#include <QWidget>

namespace kivo {

// A grid of the 16 standard colours, 4 by 4, numbered row by row from the
// top left. A cell picked with the left mouse button (or with Space on the
// keyboard's cell, which the arrow keys move) becomes the foreground
// choice and is reported with `changed`. No mark stays on a picked cell.
class ColourGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int Columns = 4;
    static constexpr int Cells = 16;

    explicit ColourGrid(QWidget *parent = nullptr);

    // What the grid is for; the body code generator numbers its grids 1 to 3.
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The cell last picked; -1 until one is.
    int ForegroundIndex() const { return m_foreground; }
    QColor cellColour(int index) const;
    QRect cellRect(int index) const;
    int cellAt(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pick(int index);

    int m_tag = 0;
    int m_foreground = -1;
    int m_keyboardCell = 0;
};

} // namespace kivo
