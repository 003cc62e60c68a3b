/*
 * Opens the markup dialogs on a real X11 screen and checks that they fit and are centred. A data
 * row names a dialog, make() builds it, and the fit helper shows it and returns the problems it
 * found as text, where empty text means success. A background variant of the image dialog has its
 * own row, as its mode is set in the constructor.
 */
#include "Bodywiz.h"
#include "ScriptedPrompts.h"
#include "Usrtag32.h"
#include "WindowFit.h"
#include "imgdlg.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kivo;

// The generator dialogs of the markup area on a small screen (1024 by 768,
// see CMakeLists.txt) under a window manager: each opens at the size its
// layout needs, whole and centred on the screen, with every control in reach.
class TstMarkupDialogsX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The checks mean something only on this platform and screen size. When initTestCase()
        // fails, QTest runs none of the test functions.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        QVERIFY(m_home.isValid());
    }
    void cleanup() { m_prompts.verifyNoUnexpectedMessages(); }

    void opensCentredAndWhole_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Body Code Generator") << QStringLiteral("TFM_BodyCode");
        QTest::newRow("Select Image") << QStringLiteral("TFM_SelImage");
        QTest::newRow("Select Image for a background") << QStringLiteral("TFM_SelImage background");
        QTest::newRow("User Tags") << QStringLiteral("TFM_UserTag");
    }
    void opensCentredAndWhole()
    {
        QFETCH(QString, dialog);
        const std::unique_ptr<QDialog> window = make(dialog);
        const QString problems = test::showAndWaitForFit(*window, {.centred = true});
        // The list of problems doubles as the failure message.
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

private:
    // A name that matches neither of the first two tests gives the user tag dialog, so a new data
    // row needs its own branch here.
    std::unique_ptr<QDialog> make(const QString &dialog)
    {
        if (dialog == QLatin1String("TFM_BodyCode"))
            return std::make_unique<TFM_BodyCode>(m_prompts, [](QString *) { return false; });
        if (dialog.startsWith(QLatin1String("TFM_SelImage")))
            return std::make_unique<TFM_SelImage>(m_prompts, dialog.endsWith(QLatin1String("background")));
        return std::make_unique<TFM_UserTag>(m_prompts, m_home.filePath(QStringLiteral("KIVO.INI")),
                                             m_home.filePath(QStringLiteral("usertags.lst")));
    }

    // Holds the paths given to the user tag dialog, and is deleted with its contents at the end of
    // the run.
    QTemporaryDir m_home;
    test::ScriptedPrompts m_prompts;
};

QTEST_MAIN(TstMarkupDialogsX11)
#include "tst_markupdialogs_x11.moc"
