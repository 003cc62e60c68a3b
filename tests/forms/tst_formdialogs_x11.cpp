#include "Fmelem.h"
#include "ScriptedPrompts.h"
#include "Setform.h"
#include "WindowFit.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace kivo;

// The form editor and the form element dialog on a small screen (1024 by
// 768, see CMakeLists.txt) under a window manager: each opens whole and
// centred on the screen, with every control in reach.
class TstFormDialogsX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        QVERIFY(m_home.isValid());
    }
    void cleanup() { m_prompts.verifyNoUnexpectedMessages(); }

    void formEditorOpensCentredAndWhole()
    {
        TFM_SetForm editor(m_prompts, m_home.filePath(QStringLiteral("KIVO.INI")));
        const QString problems = test::showAndWaitForFit(editor, {.centred = true});
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void elementDialogOpensCentredAndWhole()
    {
        TFM_Element dialog;
        const QString problems = test::showAndWaitForFit(dialog, {.centred = true});
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // The wide window of the list types shows the option list too.
    void wideElementDialogStaysWhole()
    {
        TFM_Element dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 20000));
        dialog.CB_ElmType->setCurrentText(QStringLiteral("TextArea"));
        QCOMPARE(dialog.width(), TFM_Element::WideWidth);
        const QString problems = test::waitForFit(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

private:
    QTemporaryDir m_home;
    test::ScriptedPrompts m_prompts;
};

QTEST_MAIN(TstFormDialogsX11)
#include "tst_formdialogs_x11.moc"
