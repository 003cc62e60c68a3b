// Opening the table editor on a 200-row table read back from its markup,
// until the dialog is shown: what the user waits for after "&Table".
#include "QtPrompts.h"
#include "Settable.h"
#include "TableParse.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

class BenchTableDialog : public QObject {
    Q_OBJECT

    static QStringList table(int rows, int columns)
    {
        // The result has one line for each row plus three: the opening tag, the caption and the
        // closing tag, so 203 lines for 200 rows.
        QStringList lines{QStringLiteral("<TABLE Border=1>"),
                          QStringLiteral("<CAPTION>Measurements</CAPTION>")};
        for (int row = 1; row <= rows; ++row) {
            QString line = QStringLiteral("<TR>");
            for (int column = 1; column <= columns; ++column)
                line += QStringLiteral("<TD>r%1c%2</TD>").arg(row).arg(column);
            lines << line + QStringLiteral("</TR>");
        }
        return lines << QStringLiteral("</TABLE>");
    }

private slots:
    void openOn200Rows_data()
    {
        QTest::addColumn<int>("columns");
        // Each data row is a run of its own with its own result: 1,000 cells here, 4,000 in the
        // next.
        QTest::newRow("200 rows, 5 columns") << 5;
        QTest::newRow("200 rows, 20 columns") << 20;
    }
    void openOn200Rows()
    {
        QFETCH(int, columns);
        QTemporaryDir home;
        QtPrompts prompts;
        const QString settings = home.filePath(QStringLiteral("KIVO.INI"));
        const QStringList lines = table(200, columns);
        // The markup is built outside the measured block; building, filling, showing and
        // destroying the dialog are all inside it, since each pass makes a new one.
        QBENCHMARK {
            TFM_SetTable dialog(prompts, settings);
            dialog.load(ParseTable(lines));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        }
    }
};

// The dialog is a widget and needs a QApplication, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(BenchTableDialog)
#include "bench_tabledialog.moc"
