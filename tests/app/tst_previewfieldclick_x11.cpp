// A click into a field of the previewed page takes the keyboard at once:
// keys typed right after the first click, before the view's window has been
// activated, reach the field. Real mouse and keys from the X server
// (xdotool), on the main window, under a window manager.
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "XdoTool.h"
#include "ViewerElement.h"
#include "TestFiles.h"

#include <QGuiApplication>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <memory>

using namespace kivo;

namespace {

const QString page = QStringLiteral(
    "<HTML><BODY><FORM><INPUT TYPE=Text ID=a NAME=a><INPUT TYPE=Text ID=b NAME=b>"
    "</FORM></BODY></HTML>");

constexpr int DocumentTab = 0;
constexpr int PreviewTab = 1;
constexpr int Rounds = 10;
const QRect placement(100, 100, 600, 388);

} // namespace

class TestPreviewFieldClickX11 : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;
    HtmlViewer *viewer = nullptr;

    // Real input through the X server, as a user's mouse and keyboard give it.
    static bool xInput(const QStringList &arguments)
    {
        return test::xdotool(arguments);
    }

    static QStringList moveTo(const QPoint &global)
    {
        return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                QString::number(global.y())};
    }

    QString script(const QString &source) { return viewer->evaluateScript(source).toString(); }

    QString fieldValue(const QString &id)
    {
        return script(QStringLiteral("document.getElementById('%1').value").arg(id));
    }

    QPoint elementOnScreen(const QString &id) { return test::elementCentreOnScreen(*viewer, id); }

    static bool clickAt(const QPoint &global)
    {
        return xInput(moveTo(global) + QStringList{QStringLiteral("click"), QStringLiteral("1")});
    }

    bool clickTab(int index)
    {
        return clickAt(window->TabSet1->mapToGlobal(window->TabSet1->tabRect(index).center()));
    }

    bool clickEditButton()
    {
        auto *edit = window->findChild<QToolButton *>(QStringLiteral("BT_EditCurrent"));
        return edit && edit->isVisible() && clickAt(edit->mapToGlobal(edit->rect().center()));
    }

    void showWindow(const QStringList &arguments)
    {
        TFM_MainForm::Options options;
        options.arguments = arguments;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        viewer = window->findChild<HtmlViewer *>(QStringLiteral("ViewPage"));
        QVERIFY(viewer);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
        // Placed where the settings say: the clicks go where the widgets are.
        QTRY_VERIFY_WITH_TIMEOUT(
            window->frameGeometry() != window->geometry() && window->frameGeometry() == placement, 20000);
        QVERIFY(viewer->hasEngine());
    }

    // From the preview to the document (by its tab or the "Edit" button of
    // the preview's tools) and back by the preview's tab, with clicks.
    void switchTabsByClicks(bool byEditButton)
    {
        QVERIFY(byEditButton ? clickEditButton() : clickTab(DocumentTab));
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->currentIndex(), DocumentTab, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->hasFocus(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), window->windowHandle(), 20000);
        QVERIFY(clickTab(PreviewTab));
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->currentIndex(), PreviewTab, 20000);
    }

    // Clicks into field `id` and types at once, in one run of xdotool; the
    // other field stays empty.
    void clickAndType(const QString &id, const QString &other)
    {
        QPoint field;
        QTRY_VERIFY_WITH_TIMEOUT(!(field = elementOnScreen(id)).isNull(), 30000);
        clearFields();
        QVERIFY(xInput(moveTo(field) + QStringList{QStringLiteral("click"), QStringLiteral("1"),
                                                   QStringLiteral("type"), QStringLiteral("--delay"),
                                                   QStringLiteral("30"), QStringLiteral("abc")}));
        QTRY_COMPARE_WITH_TIMEOUT(fieldValue(id), QStringLiteral("abc"), 20000);
        QCOMPARE(fieldValue(other), QString());
    }

    void clearFields()
    {
        script(QStringLiteral("document.getElementById('a').value = '';"
                              " document.getElementById('b').value = ''; 'done'"));
        QCOMPARE(fieldValue(QStringLiteral("a")), QString());
        QCOMPARE(fieldValue(QStringLiteral("b")), QString());
    }

    void typeIntoFieldsOverRounds(bool alternateEditButton)
    {
        for (int round = 0; round < Rounds; ++round) {
            if (round > 0)
                switchTabsByClicks(alternateEditButton && round % 2);
            if (QTest::currentTestFailed())
                return;
            const QString id = round % 2 ? QStringLiteral("b") : QStringLiteral("a");
            clickAndType(id, round % 2 ? QStringLiteral("a") : QStringLiteral("b"));
            if (QTest::currentTestFailed()) {
                qWarning("round %d: the keys typed after the click into field %s were lost", round,
                         qPrintable(id));
                return;
            }
        }
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
                 "this test needs a real X server (tests/support/run-under-x11.sh)");
    }

    void init()
    {
        test::writeBytes(home.filePath(QStringLiteral("KIVO.INI")),
                         QStringLiteral("[Windows]\r\nTop=%1\r\nLeft=%2\r\nHeight=%3\r\nWidth=%4\r\nWinState=0\r\n")
                             .arg(placement.top()).arg(placement.left())
                             .arg(placement.height()).arg(placement.width()).toLatin1());
    }

    void cleanup()
    {
        window.reset();
        viewer = nullptr;
        prompts.verifyNoUnexpectedMessages();
    }

    // The page named on the command line is previewed at start-up.
    void keysTypedRightAfterTheClickReachTheFieldFromStartUp()
    {
        const QString file = home.filePath(QStringLiteral("page.htm"));
        test::writeBytes(file, page.toUtf8());
        showWindow({file});
        QCOMPARE(window->TabSet1->currentIndex(), PreviewTab);
        typeIntoFieldsOverRounds(false);
    }

    // The page typed into the document is previewed from the tab; the way
    // back is the tab or the "Edit" button in turn.
    void keysTypedRightAfterTheClickReachTheFieldAfterATabSwitch()
    {
        showWindow({});
        window->HTML_WINDOW->setPlainText(page);
        QVERIFY(clickTab(PreviewTab));
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->currentIndex(), PreviewTab, 20000);
        typeIntoFieldsOverRounds(true);
    }
};

QTEST_MAIN(TestPreviewFieldClickX11)
#include "tst_previewfieldclick_x11.moc"
