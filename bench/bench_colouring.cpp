// The source colouring on a 5 MB page, offscreen or on any platform:
//   bench_colouring
// openBare / openColoured: putting the page into a bare QPlainTextEdit
// against the text control with colouring on, each up to the first paint of
// the shown lines (coloured, for the second). colourRest: putting the page
// in and the idle slices that colour the rest of it, together.
// keystrokeColoured / keystrokePlain: one typed character in the middle of
// the fully coloured page and the events it causes (the repaint of what it
// changed), with colouring on and off. typeAndEraseColoured / typeAndErasePlain:
// one typed character and the Backspace that takes it away again, so the
// line keeps its length from one iteration to the next.
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "TextControl.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace kivo;

namespace {

QString page5MB()
{
    QString html = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<HTML><HEAD>"
                                  "<TITLE>Big</TITLE>\n<STYLE>p { color: red }</STYLE></HEAD><BODY>\n");
    for (int i = 0; html.size() < 5 * 1024 * 1024; ++i) {
        html += QStringLiteral("<P CLASS=\"c%1\">Paragraph %1: <B>bold</B> &amp; <I>italic</I> and a "
                               "<A HREF=\"page%1.htm\" TARGET=_top>link</A> in plain text.</P>\n")
                    .arg(i);
        if (i % 50 == 0)
            html += QStringLiteral("<!-- a comment over\ntwo lines -->\n<SCRIPT>if (a < b) x = \"<b>\";\n</SCRIPT>\n");
    }
    return html + QStringLiteral("</BODY></HTML>\n");
}

void showAndPaint(QPlainTextEdit &edit)
{
    edit.viewport()->repaint();
}

void show(QWidget &widget)
{
    widget.resize(900, 700);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget))
        qFatal("the window was not shown");
}

class Shown {
public:
    Shown()
    {
        show(edit);
        control = new TextControl(&edit, &edit);
    }
    HtmlEdit edit;
    TextControl *control;
};

} // namespace

class BenchColouring : public QObject {
    Q_OBJECT
private slots:
    void openBare();
    void openColoured();
    void colourRest();
    void keystrokeColoured();
    void keystrokePlain();
    void typeAndEraseColoured();
    void typeAndErasePlain();

private:
    void keystroke(bool colouring, bool erase);
    const QString m_page = page5MB();
};

void BenchColouring::openBare()
{
    QPlainTextEdit edit;
    show(edit);
    QBENCHMARK {
        edit.setPlainText(m_page);
        showAndPaint(edit);
    }
}

void BenchColouring::openColoured()
{
    Shown shown;
    QBENCHMARK {
        QVERIFY(shown.control->setText(m_page));
        showAndPaint(shown.edit);
    }
    QVERIFY(!shown.edit.highlighter()->isComplete());
}

void BenchColouring::colourRest()
{
    Shown shown;
    QBENCHMARK {
        QSignalSpy completed(shown.edit.highlighter(), &HtmlHighlighter::completed);
        QVERIFY(shown.control->setText(m_page));
        QVERIFY(completed.wait(60000));
    }
}

void BenchColouring::keystroke(bool colouring, bool erase)
{
    Shown shown;
    shown.edit.setColouring(colouring);
    QVERIFY(shown.control->setText(m_page));
    QTRY_VERIFY_WITH_TIMEOUT(shown.edit.highlighter()->isComplete(), 60000);
    shown.control->setCaret(shown.control->textLength() / 2);
    shown.edit.ensureCursorVisible();
    showAndPaint(shown.edit);
    QCoreApplication::processEvents();
    QBENCHMARK {
        QTest::keyClick(&shown.edit, Qt::Key_A);
        QCoreApplication::processEvents();
        if (erase) {
            QTest::keyClick(&shown.edit, Qt::Key_Backspace);
            QCoreApplication::processEvents();
        }
    }
    QVERIFY(shown.edit.highlighter()->isComplete());
}

void BenchColouring::keystrokeColoured()
{
    keystroke(true, false);
}

void BenchColouring::keystrokePlain()
{
    keystroke(false, false);
}

void BenchColouring::typeAndEraseColoured()
{
    keystroke(true, true);
}

void BenchColouring::typeAndErasePlain()
{
    keystroke(false, true);
}

QTEST_MAIN(BenchColouring)
#include "bench_colouring.moc"
