#include "ColumnsFitWidth.h"

#include <QEvent>
#include <QHeaderView>
#include <QResizeEvent>
#include <QTableView>

namespace kivo {

namespace {

// Narrower than this, a column's text cannot be read or its edge grabbed.
constexpr int LeastColumnWidth = 24;

// Sets the grid's column widths to share its viewport's width. The shares are
// the widths the columns had when they were last set by anyone else, so that
// rounding does not drift over many resizes.
class ColumnsFitter : public QObject {
public:
    explicit ColumnsFitter(QTableView &grid) : QObject(&grid), m_grid(grid)
    {
        takeShares();
        grid.viewport()->installEventFilter(this);
        QHeaderView *header = grid.horizontalHeader();
        connect(header, &QHeaderView::sectionResized, this, [this] {
            if (!m_fitting)
                takeShares();
        });
        connect(header, &QHeaderView::sectionCountChanged, this, [this] { takeShares(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid.viewport() && event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() != resize->oldSize().width())
                fit(resize->size().width());
        }
        return false;
    }

private:
    void takeShares()
    {
        m_shares.clear();
        for (int col = 0; col < m_grid.horizontalHeader()->count(); ++col)
            m_shares << m_grid.columnWidth(col);
    }

    // The running rounding makes the widths add up to `width` exactly.
    void fit(int width)
    {
        qint64 total = 0;
        for (int share : m_shares)
            total += share;
        const auto columns = int(m_shares.size());
        if (columns == 0 || total <= 0 || width < columns * LeastColumnWidth)
            return;
        m_fitting = true;
        qint64 before = 0;
        int placed = 0;
        for (int col = 0; col < columns; ++col) {
            before += m_shares.at(col);
            const int edge = int((before * width + total / 2) / total);
            m_grid.setColumnWidth(col, edge - placed);
            placed = edge;
        }
        m_fitting = false;
    }

    QTableView &m_grid;
    QList<int> m_shares;
    bool m_fitting = false;
};

} // namespace

void keepColumnsFittingWidth(QTableView &grid)
{
    new ColumnsFitter(grid);
}

} // namespace kivo
