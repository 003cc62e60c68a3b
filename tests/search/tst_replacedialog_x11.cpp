#include "Dlgrepl.h"
#include "WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace kivo;

// The find and replace dialog on a small screen (1024 by 768, see
// CMakeLists.txt) under a window manager: in either mode it opens whole and
// centred on the screen, its frame included.
class TstReplaceDialogX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    }

    void opensCentredAndWhole_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace") << true;
    }
    void opensCentredAndWhole()
    {
        QFETCH(bool, replace);
        TFM_Replace dialog;
        dialog.setReplaceMode(replace);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 20000));
        const QString problems = test::waitForFit(dialog, {.centred = true});
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }
};

QTEST_MAIN(TstReplaceDialogX11)
#include "tst_replacedialog_x11.moc"
