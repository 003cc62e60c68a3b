#include "TableMarkup.h"

#include <QTest>

using namespace kivo;

// The table markup of the largest table the editor usually sees: 255 data
// columns by 255 data rows of short cells, with a heading row and column.
class BenchTableMarkup : public QObject {
    Q_OBJECT

private slots:
    void buildTable255By255();
};

void BenchTableMarkup::buildTable255By255()
{
    constexpr int size = 255;
    GridCells grid;
    grid.setColCount(size + 1);
    grid.setRowCount(size + 1);
    for (int r = 1; r <= size; ++r) {
        for (int c = 1; c <= size; ++c)
            grid.setCell(c, r, QStringLiteral("r%1c%2").arg(r).arg(c));
    }
    TableSettings settings;
    settings.dataColumns = size;
    settings.dataRows = size;
    settings.headingRows = 1;
    settings.headingColumns = 1;
    settings.captionText = QStringLiteral("Benchmark");

    QStringList lines;
    QBENCHMARK {
        lines = BuildTable(settings, grid);
    }
    QCOMPARE(lines.size(), size + 3);
}

QTEST_GUILESS_MAIN(BenchTableMarkup)
#include "bench_tablemarkup.moc"
