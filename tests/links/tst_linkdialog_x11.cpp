#include "Hreflnk.h"
#include "WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(kivo::LinkMode)

using namespace kivo;

// The link dialog on a small screen (1024 by 768, see CMakeLists.txt) under
// a window manager: on either page it opens whole, with every control in reach.
class TstLinkDialogX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        QVERIFY(m_home.isValid());
    }

    void opensWhole_data()
    {
        QTest::addColumn<LinkMode>("mode");
        QTest::newRow("remote address") << LinkMode::Remote;
        QTest::newRow("bookmark") << LinkMode::Bookmark;
    }
    void opensWhole()
    {
        QFETCH(LinkMode, mode);
        const QList<Bookmark> bookmarks{{QStringLiteral("top"), QStringLiteral("Top of the page")}};
        TFM_HREFLINK dialog(mode, bookmarks, m_home.filePath(QStringLiteral("KIVO.INI")));
        const QString problems = test::showAndWaitForFit(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TstLinkDialogX11)
#include "tst_linkdialog_x11.moc"
