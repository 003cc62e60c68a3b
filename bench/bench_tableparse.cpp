// Reading back a table of 255 rows by 255 columns of short cells, one row a line.
#include "TableParse.h"

#include <QTest>

using namespace kivo;

namespace {

constexpr int Size = 255;

QStringList tableLines()
{
    // With no caption and no heading cells in the markup, every cell counts as data, which the
    // checks after the benchmark expect.
    QStringList lines{QStringLiteral("<TABLE Border=1>")};
    for (int r = 1; r <= Size; ++r) {
        QString line = QStringLiteral("<TR>");
        for (int c = 1; c <= Size; ++c)
            line += QStringLiteral("<TD>%1.%2</TD>").arg(r).arg(c);
        lines << line + QStringLiteral("</TR>");
    }
    return lines << QStringLiteral("</TABLE>");
}

} // namespace

class BenchTableParse : public QObject {
    Q_OBJECT

private slots:
    void parseTable()
    {
        // Built once before the measured block, so that joining 65,025 cells is not timed.
        const QStringList lines = tableLines();
        ParsedTable table;
        QBENCHMARK {
            table = ParseTable(lines);
        }
        QCOMPARE(table.settings.dataRows, Size);
        QCOMPARE(table.settings.dataColumns, Size);
        // The cells are indexed from 0 but labelled from 1, so the last one, at [254][254], holds
        // "255.255".
        QCOMPARE(table.cells[Size - 1][Size - 1], QStringLiteral("255.255"));
    }
};

QTEST_GUILESS_MAIN(BenchTableParse)
#include "bench_tableparse.moc"
