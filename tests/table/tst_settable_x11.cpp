#include "Settable.h"

#include "ProfileFile.h"
#include "ScriptedPrompts.h"
#include "WindowFit.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The table editor on a small screen (1024 by 768, see CMakeLists.txt) under
// a window manager: it opens at the size its layout needs, inside the screen,
// centred when no placement is stored, and every control can be reached.
class TstSetTableX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
    }
    void init()
    {
        QVERIFY(m_home.isValid());
        m_settingsFile = m_home.filePath(QStringLiteral("KIVO.INI"));
        QFile::remove(m_settingsFile);
    }
    void cleanup() { m_prompts.verifyNoUnexpectedMessages(); }

    void opensCentredAndWhole()
    {
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        const QString problems = test::showAndWaitForFit(dialog, {.centred = true});
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // A placement saved on a larger screen, or with the window dragged partly
    // off this one, still opens the whole window on this screen.
    void storedPlacementIsBroughtOntoTheScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::newRow("larger than the screen") << QRect(0, 0, 1469, 839);
        QTest::newRow("hanging past the right and bottom edges") << QRect(700, 500, 800, 500);
        QTest::newRow("above and left of the screen") << QRect(-300, -200, 800, 500);
    }
    void storedPlacementIsBroughtOntoTheScreen()
    {
        QFETCH(QRect, stored);
        {
            ProfileFile settings(m_settingsFile);
            QVERIFY(writeWindowPlacement(settings, QStringLiteral("Table"), stored));
        }
        TFM_SetTable dialog(m_prompts, m_settingsFile);
        const QString problems = test::showAndWaitForFit(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

private:
    QTemporaryDir m_home;
    QString m_settingsFile;
    test::ScriptedPrompts m_prompts;
};

QTEST_MAIN(TstSetTableX11)
#include "tst_settable_x11.moc"
