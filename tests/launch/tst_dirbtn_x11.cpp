#include "Dirbtns.h"
#include "ScriptedPrompts.h"
#include "WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

using namespace kivo;

// The directory buttons' maintenance dialog on a small screen (1024 by 768,
// see CMakeLists.txt) under a window manager: it opens whole and centred on
// the screen, its frame included.
class TstDirBtnX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    }

    void opensCentredAndWhole()
    {
        test::ScriptedPrompts prompts;
        TFM_DirBtn dialog(DirSlots{}, prompts);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 20000));
        const QString problems = test::waitForFit(dialog, {.centred = true});
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        prompts.verifyNoUnexpectedMessages();
    }
};

QTEST_MAIN(TstDirBtnX11)
#include "tst_dirbtn_x11.moc"
