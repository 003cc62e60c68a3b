/*
 * Prints source lines to PDF files and reads them back with poppler's command line tools, so the
 * checks cover what is on the page and not the calls that drew it. print() makes the file,
 * runPoppler() runs a tool on it, and printedPages() and pageCount() turn the output into lines
 * and numbers the tests compare. A tool that is missing or fails gives empty output, which ends in
 * a failed comparison. The files share one temporary folder, so each print needs a name of its
 * own.
 */
#include "SourcePrinter.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

namespace {

// Runs one of poppler's tools on a PDF and returns what it wrote.
QString runPoppler(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished() also returns false when the program could not be started. Timeout, crash
    // and a nonzero exit code all give an empty string; pageCount() turns that into -1 and
    // printedPages() into an empty list.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The printed text page by page, each page as its lines with the blanks at
// their ends removed and the empty lines below the last text dropped.
QList<QStringList> printedPages(const QString &pdf)
{
    // -layout keeps the columns of the page, which the tab tests depend on, and the final "-"
    // sends the text to standard output.
    const QString text = runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QStringList pageTexts = text.split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed: the piece behind the last one is no page.
    if (!pageTexts.isEmpty() && pageTexts.constLast().trimmed().isEmpty())
        pageTexts.removeLast();
    // A page without text stays in the list as an empty entry, so the number of entries is the
    // number of pages. For "a\n\f" the result is one page with the single line "a".
    QList<QStringList> pages;
    for (const QString &pageText : pageTexts) {
        QStringList lines;
        for (const QString &line : pageText.split(QLatin1Char('\n'))) {
            QString trimmed = line;
            // Only the end is trimmed: blanks at the start belong to the printed line and have to
            // be compared.
            while (!trimmed.isEmpty() && trimmed.back().isSpace())
                trimmed.chop(1);
            lines << trimmed;
        }
        // Empty lines between texts are kept; only those below the last text go, as they come from
        // the blank rest of the page.
        while (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        pages << lines;
    }
    return pages;
}

// Joins the pages without a separator, so a line lost or repeated at a page end shows up as a
// difference from the input.
QStringList allPrintedLines(const QString &pdf)
{
    QStringList lines;
    for (const QStringList &page : printedPages(pdf))
        lines << page;
    return lines;
}

int pageCount(const QString &pdf)
{
    const QString info = runPoppler(QStringLiteral("pdfinfo"), {pdf});
    // With MultilineOption, ^ and $ match at each line of the output, which has many other
    // entries. Without a match the result is -1, which no real page count equals.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QStringList numberedLines(int count, const QString &pattern)
{
    QStringList lines;
    // Numbers are padded to three digits, so 7 gives "007" and every line has the same width up to
    // 999.
    for (int i = 1; i <= count; ++i)
        lines << pattern.arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

QFont fixedFont(int pointSize)
{
    // The hint makes Qt choose another fixed-width font if this one is missing; the column checks
    // need equal character widths.
    QFont font(QStringLiteral("DejaVu Sans Mono"), pointSize);
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace

class TestSourcePrinter : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Prints `lines` to a new PDF in the temporary folder; empty on failure.
    QString print(const QStringList &lines, const QFont &font, const QString &name)
    {
        // Goes into the folder that initTestCase() checks; the tests take an empty result as
        // failure and a path as a file ready to read.
        const QString pdf = dir.filePath(name);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (!printSourceLines(printer, lines, font))
            return QString();
        return pdf;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
    }

    // Tab stops lie 8 columns apart and a tab always yields at least one blank. Three characters
    // are followed by 5 blanks, seven by 1, and eight by a full 8. In "a\t\tb" the tabs give 7 and
    // then 8 blanks.
    void expandTabs_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no tab") << QStringLiteral("<P>plain</P>") << QStringLiteral("<P>plain</P>");
        QTest::newRow("empty line") << QString() << QString();
        QTest::newRow("tab at the start") << QStringLiteral("\tx") << QStringLiteral("        x");
        QTest::newRow("tab after three characters") << QStringLiteral("abc\tx") << QStringLiteral("abc     x");
        QTest::newRow("tab right at a tab stop") << QStringLiteral("12345678\tx")
                                                 << QStringLiteral("12345678        x");
        QTest::newRow("tab one short of a tab stop") << QStringLiteral("1234567\tx")
                                                     << QStringLiteral("1234567 x");
        QTest::newRow("two tabs in a row") << QStringLiteral("a\t\tb")
                                           << QStringLiteral("a               b");
        QTest::newRow("tab at the end") << QStringLiteral("ab\t") << QStringLiteral("ab      ");
    }

    void expandTabs()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // The qualifier is needed: inside the class the plain name means this test method and
        // hides the function.
        QCOMPARE(kivo::expandTabs(line), expected);
    }

    void printsOneDocumentLinePerPrintedLine()
    {
        const QStringList lines = {QStringLiteral("<HTML>"), QStringLiteral("<HEAD><TITLE>Print me</TITLE></HEAD>"),
                                   QStringLiteral("<BODY>"), QStringLiteral("<P>First paragraph</P>"),
                                   QStringLiteral("<P>Second paragraph</P>"), QStringLiteral("</BODY>"),
                                   QStringLiteral("</HTML>")};
        const QString pdf = print(lines, fixedFont(10), QStringLiteral("short.pdf"));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pageCount(pdf), 1);
        QCOMPARE(allPrintedLines(pdf), lines);
    }

    void tabsAreExpandedOnPaper()
    {
        // Every line starts with a character: pdftotext places leading
        // blanks only roughly.
        const QStringList lines = {QStringLiteral("<UL>"), QStringLiteral("1\t<LI>indented"),
                                   QStringLiteral("ab\tcd"), QStringLiteral("abcdefgh\tx")};
        const QString pdf = print(lines, fixedFont(10), QStringLiteral("tabs.pdf"));
        QVERIFY(!pdf.isEmpty());
        // The tabs become 7, 6 and 8 blanks after 1, 2 and 8 characters, so the texts behind them
        // line up at columns 8, 8 and 16, counted from 0.
        QCOMPARE(allPrintedLines(pdf),
                 QStringList({QStringLiteral("<UL>"), QStringLiteral("1       <LI>indented"),
                              QStringLiteral("ab      cd"), QStringLiteral("abcdefgh        x")}));
    }

    // The wide lines have 400, 840 and 4000 characters. The last one, at 24 points, does not fit
    // on one page, so the continuation has to work across a page end as well.
    void lineWiderThanThePageGoesOnOverMarkedLines_data()
    {
        QTest::addColumn<QString>("wide");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("digits without a blank, cut anywhere")
            << QStringLiteral("0123456789").repeated(40) << 10;
        QTest::newRow("words, cut at blanks") << QStringLiteral("<A HREF=\"page.htm\">word</A> ").repeated(30) << 10;
        QTest::newRow("a line longer than a page in a large font")
            << QStringLiteral("abcdefghij").repeated(400) << 24;
    }
    void lineWiderThanThePageGoesOnOverMarkedLines()
    {
        QFETCH(QString, wide);
        QFETCH(int, pointSize);
        // The short lines around the wide one show where its pieces begin and end, and that
        // printing goes on normally behind it.
        const QStringList lines = {QStringLiteral("before"), wide, QStringLiteral("after")};
        const QString pdf = print(lines, fixedFont(pointSize),
                                  QStringLiteral("wide-%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(!pdf.isEmpty());
        const QStringList printed = allPrintedLines(pdf);
        // The first and last lines plus at least two pieces make four. Checking this first also
        // keeps the accesses below within the list.
        QVERIFY2(printed.size() >= 4, qPrintable(printed.join(QLatin1Char('\n'))));
        QCOMPARE(printed.constFirst(), lines.constFirst());
        QCOMPARE(printed.constLast(), lines.constLast());
        // The first piece stands alone, every further one behind the mark,
        // and together they hold every character of the line.
        const QStringList pieces = printed.mid(1, printed.size() - 2);
        QVERIFY(!pieces.constFirst().startsWith(ContinuationMark));
        QString joined = pieces.constFirst();
        for (qsizetype i = 1; i < pieces.size(); ++i) {
            // Without the mark a reader could not tell a continuation from a new source line. It
            // is cut off again before the pieces are joined.
            QVERIFY2(pieces.at(i).startsWith(ContinuationMark), qPrintable(pieces.at(i)));
            joined += pieces.at(i).mid(ContinuationMark.size());
        }
        // pdftotext drops the blanks at the end of each printed line.
        QCOMPARE(joined.remove(QLatin1Char(' ')), QString(wide).remove(QLatin1Char(' ')));
    }

    void longDocumentSpansSeveralPages()
    {
        // 250 numbered lines need at least three pages, so there is a full page in the middle and
        // not just a first and a last one.
        const QStringList lines = numberedLines(250, QStringLiteral("Line %1 of the long document"));
        const QString pdf = print(lines, fixedFont(10), QStringLiteral("long.pdf"));
        QVERIFY(!pdf.isEmpty());
        const int pages = pageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QStringLiteral("%1 pages").arg(pages)));
        const QList<QStringList> printed = printedPages(pdf);
        // The count from pdfinfo and the pages split from the text must agree, or the comparisons
        // below would look at the wrong pages.
        QCOMPARE(printed.size(), pages);
        // Every page is full but the last, and nothing is lost or repeated
        // where a page ends.
        for (int i = 0; i < pages - 1; ++i)
            QCOMPARE(printed.at(i).size(), printed.at(0).size());
        // An empty last page would mean that a new page was begun with nothing left to print.
        QVERIFY(!printed.constLast().isEmpty());
        QCOMPARE(allPrintedLines(pdf), lines);
    }

    void largerFontFillsMorePages()
    {
        // The same 150 lines are printed twice, so the font size alone accounts for the difference
        // in pages.
        const QStringList lines = numberedLines(150, QStringLiteral("Row %1"));
        const QString small = print(lines, fixedFont(8), QStringLiteral("small.pdf"));
        const QString large = print(lines, fixedFont(20), QStringLiteral("large.pdf"));
        QVERIFY(!small.isEmpty() && !large.isEmpty());
        QVERIFY2(pageCount(large) > pageCount(small),
                 qPrintable(QStringLiteral("8 pt: %1 pages, 20 pt: %2 pages").arg(pageCount(small)).arg(pageCount(large))));
        // More pages alone would not prove much; the text must also be complete in the large font.
        QCOMPARE(allPrintedLines(large), lines);
    }

    void printsInTheGivenFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("embeddedName");
        QTest::newRow("monospaced") << QStringLiteral("DejaVu Sans Mono") << QStringLiteral("DejaVuSansMono");
        QTest::newRow("serif") << QStringLiteral("DejaVu Serif") << QStringLiteral("DejaVuSerif");
    }

    void printsInTheGivenFont()
    {
        QFETCH(QString, family);
        QFETCH(QString, embeddedName);
        const QString pdf = print({QStringLiteral("<P>Font check</P>")}, QFont(family, 11),
                                  QStringLiteral("font-%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY(!pdf.isEmpty());
        const QString fonts = runPoppler(QStringLiteral("pdffonts"), {pdf});
        // pdffonts prints two heading lines before the table, so the fonts start at the third
        // line.
        const QStringList fontLines = fonts.split(QLatin1Char('\n')).mid(2, -1);
        QStringList names;
        for (const QString &line : fontLines) {
            // The name is the first column. An embedded subset has a prefix ending in "+", and
            // taking the part behind the last "+" removes it; a name without one stays whole.
            if (!line.trimmed().isEmpty())
                names << line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
        }
        // The list must hold exactly one name, so text set in a second or substituted font fails
        // the test too.
        QCOMPARE(names, QStringList({embeddedName}));
    }

    void noLinesPrintNothing()
    {
        // An empty document is a success and still gives a page: one entry in the list, with no
        // lines in it.
        const QString pdf = print({}, fixedFont(10), QStringLiteral("empty.pdf"));
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(pageCount(pdf), 1);
        QCOMPARE(printedPages(pdf), QList<QStringList>({QStringList()}));
    }

    void printerThatCannotStartReportsFalse()
    {
        // The folder in this path does not exist, so the PDF file cannot be created and printing
        // cannot begin.
        const QString pdf = dir.filePath(QStringLiteral("missing-folder/out.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(!printSourceLines(printer, {QStringLiteral("<P>lost</P>")}, fixedFont(10)));
        // The missing folder must not be created along the way.
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TestSourcePrinter)
#include "tst_sourceprinter.moc"
