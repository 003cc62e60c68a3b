/*
 * Checks ApplyLinkHeader, which takes the old protocol header off an address and puts the one with
 * the given item number in front. The old header reaches to the first colon and includes two
 * slashes if they follow directly. Items 0 to 5 are http, ftp, telnet, mailto, news and none.
 */
#include "LinkHeader.h"

#include <QTest>

using namespace kivo;

// The protocol header of an address, as the link dialog's "Header" group
// rewrites it.
class TestLinkHeader : public QObject {
    Q_OBJECT

private slots:
    void applyLinkHeader_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("headerLength");

        const QString ftp = QStringLiteral("ftp://pub/file.txt");
        QTest::newRow("ftp address to http") << ftp << 0 << "http://pub/file.txt" << 7;
        QTest::newRow("ftp address to ftp") << ftp << 1 << "ftp://pub/file.txt" << 6;
        QTest::newRow("ftp address to telnet") << ftp << 2 << "telnet://pub/file.txt" << 9;
        QTest::newRow("ftp address to mailto") << ftp << 3 << "mailto:pub/file.txt" << 7;
        QTest::newRow("ftp address to news") << ftp << 4 << "news:pub/file.txt" << 5;
        QTest::newRow("ftp address to none") << ftp << 5 << "pub/file.txt" << 0;
        QTest::newRow("mailto address to http") << "mailto:me@x.org" << 0 << "http://me@x.org" << 7;
        QTest::newRow("news address to ftp") << "news:comp.lang" << 1 << "ftp://comp.lang" << 6;
        QTest::newRow("address without a colon gets the header in front")
            << "www.x.org" << 1 << "ftp://www.x.org" << 6;
        QTest::newRow("address without a colon and none") << "www.x.org" << 5 << "www.x.org" << 0;
        QTest::newRow("the bare initial header to ftp") << "http://" << 1 << "ftp://" << 6;
        QTest::newRow("the bare initial header to none") << "http://" << 5 << "" << 0;
        QTest::newRow("empty address to mailto") << "" << 3 << "mailto:" << 7;
        QTest::newRow("a single slash behind the colon stays")
            << "http:/x.htm" << 1 << "ftp:///x.htm" << 6;
        QTest::newRow("slashes further on belong to the address")
            << "mailto:me@x.org?body=http://y" << 0 << "http://me@x.org?body=http://y" << 7;
        QTest::newRow("only the first colon goes") << "telnet://host:23" << 4 << "news:host:23" << 5;
        // The old header is still removed, but nothing takes its place.
        QTest::newRow("item out of range counts as none") << ftp << 9 << "pub/file.txt" << 0;
    }
    void applyLinkHeader()
    {
        QFETCH(QString, address);
        QFETCH(int, item);
        QFETCH(QString, expected);
        QFETCH(int, headerLength);
        const HeaderedAddress result = ApplyLinkHeader(address, item);
        QCOMPARE(result.text, expected);
        QCOMPARE(result.headerLength, headerLength);
    }
};

// Only strings are handled, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestLinkHeader)
#include "tst_linkheader.moc"
