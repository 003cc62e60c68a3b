/*
 * Table test for localReferenceFile, which turns a reference in a page and the page's folder into
 * the name of a local file, or into nothing when there is no such file to look for. Only names are
 * compared, so the paths need not exist.
 */
#include "LocalReference.h"

#include <QTest>

using namespace kivo;

class TestLocalReference : public QObject {
    Q_OBJECT

private slots:
    void localFile_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");   // "-" for none

        const QString web = QStringLiteral("/home/u/web");
        QTest::newRow("relative name") << "images/logo.gif" << web << "/home/u/web/images/logo.gif";
        // The two dots are resolved against the folder, so the result has none left.
        QTest::newRow("up a folder") << "../other/a.htm" << web << "/home/u/other/a.htm";
        QTest::newRow("absolute name") << "/srv/a.htm" << web << "/srv/a.htm";
        QTest::newRow("fragment and query cut off") << "a.htm#top" << web << "/home/u/web/a.htm";
        QTest::newRow("query cut off") << "form.cgi?x=1" << web << "/home/u/web/form.cgi";
        QTest::newRow("percent escapes decoded") << "my%20page.htm" << web << "/home/u/web/my page.htm";
        QTest::newRow("ampersand entity decoded") << "a&amp;b.htm" << web << "/home/u/web/a&b.htm";
        QTest::newRow("backslash read as slash") << "images\\logo.gif" << web << "/home/u/web/images/logo.gif";
        QTest::newRow("blanks around the value") << "  a.htm " << web << "/home/u/web/a.htm";
        QTest::newRow("file URL") << "file:///srv/pics/b.gif" << web << "/srv/pics/b.gif";
        QTest::newRow("http URL") << "http://example.com/a.htm" << web << "-";
        QTest::newRow("mailto") << "mailto:me@example.com" << web << "-";
        QTest::newRow("javascript") << "javascript:void(0)" << web << "-";
        // Two leading slashes name a host, so this must not pass for an absolute name like
        // /srv/a.htm.
        QTest::newRow("host-relative URL") << "//example.com/a.gif" << web << "-";
        QTest::newRow("fragment only") << "#chapter2" << web << "-";
        QTest::newRow("empty value") << "" << web << "-";
        // Nothing is left once the query is cut off.
        QTest::newRow("query only names the page itself") << "?page=2" << web << "-";
        // An empty folder stands for an unsaved page; a relative name has nothing to start from,
        // while an absolute one does not need it.
        QTest::newRow("unsaved page: relative name not checked") << "a.htm" << QString() << "-";
        QTest::newRow("unsaved page: absolute name checked") << "/srv/a.htm" << QString() << "/srv/a.htm";
    }
    void localFile()
    {
        QFETCH(QString, value);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        const std::optional<QString> file = localReferenceFile(value, folder);
        // An empty result becomes the table's "-".
        QCOMPARE(file.value_or(QStringLiteral("-")), expected);
    }
};

QTEST_GUILESS_MAIN(TestLocalReference)
#include "tst_localreference.moc"
