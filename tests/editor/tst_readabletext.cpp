#include "ContrastRatio.h"
#include "HtmlEdit.h"
#include "ReadableBase.h"

#include <QApplication>
#include <QTest>

using namespace kivo;

namespace {

double contrastOf(const QColor &a, const QColor &b)
{
    return contrastRatio({a.red(), a.green(), a.blue()}, {b.red(), b.green(), b.blue()});
}

QPalette desktop(const QColor &base, const QColor &text)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    return palette;
}

} // namespace

Q_DECLARE_METATYPE(QColor)

// The editor's text colour is the user's (black unless changed); the page
// behind it follows the desktop only where that text reads on it.
class TestReadableText : public QObject {
    Q_OBJECT

    QPalette m_startPalette;

private slots:
    void initTestCase() { m_startPalette = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(m_startPalette); }

    void readableBase_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("desktopBase");
        QTest::addColumn<QColor>("base");
        QTest::newRow("black on a light desktop") << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::white);
        QTest::newRow("black on a dark desktop: a white page")
            << QColor(Qt::black) << QColor(0x2b, 0x2b, 0x2b) << QColor(Qt::white);
        QTest::newRow("light text chosen on a dark desktop")
            << QColor(0xee, 0xee, 0xee) << QColor(0x2b, 0x2b, 0x2b) << QColor(0x2b, 0x2b, 0x2b);
        QTest::newRow("light text chosen on a light desktop: a black page")
            << QColor(0xee, 0xee, 0xee) << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("mid grey text on a mid grey desktop")
            << QColor(0x80, 0x80, 0x80) << QColor(0x70, 0x70, 0x70) << QColor(Qt::black);
    }
    void readableBase()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, desktopBase);
        QFETCH(QColor, base);
        QCOMPARE(kivo::readableBase(text, desktopBase), base);
    }

    // The control itself: black text (its setting) stays readable when the
    // desktop turns dark, and follows the desktop again when it turns light.
    void controlFollowsTheDesktopWhileReadable()
    {
        HtmlEdit edit;
        QPalette own = edit.palette();
        own.setColor(QPalette::Text, Qt::black);
        edit.setPalette(own);
        QApplication::setPalette(desktop(QColor(0x2b, 0x2b, 0x2b), QColor(0xee, 0xee, 0xee)));
        QCoreApplication::processEvents();
        QCOMPARE(edit.palette().color(QPalette::Text), QColor(Qt::black));
        QVERIFY(contrastOf(edit.palette().color(QPalette::Text), edit.palette().color(QPalette::Base)) >= 4.5);

        QApplication::setPalette(desktop(QColor(0xfa, 0xf8, 0xf0), QColor(Qt::black)));
        QCoreApplication::processEvents();
        QCOMPARE(edit.palette().color(QPalette::Base), QColor(0xfa, 0xf8, 0xf0));
    }

    // A text colour chosen later (the font dialog, the settings) is checked too.
    void chosenTextColourIsChecked()
    {
        QApplication::setPalette(desktop(QColor(Qt::white), QColor(Qt::black)));
        HtmlEdit edit;
        QPalette own = edit.palette();
        own.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
        edit.setPalette(own);
        QCOMPARE(edit.palette().color(QPalette::Base), QColor(Qt::black));
    }
};

QTEST_MAIN(TestReadableText)
#include "tst_readabletext.moc"
