// The main window on a real X server under a window manager, as a desktop
// shows it: the preview must not re-create or move the window, must paint,
// and must take the keys while it has the focus, leaving the window's
// shortcuts working.
#include "Dlgrepl.h"
#include "HtmlEdit.h"
#include "HtmlViewer.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "ViewerElement.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSurface>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace kivo;

namespace {

const QString page = QStringLiteral(
    "<HTML><BODY STYLE=\"background: #ff0000\"><P>first needle</P>"
    "<P><INPUT ID=\"field\" VALUE=\"\"></P></BODY></HTML>");

// The centre of `widget` as the X server shows it.
QColor screenColourAtCentre(QWidget *widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    QScreen *screen = widget->screen();
    const QPixmap shot = screen->grabWindow(0, centre.x(), centre.y(), 1, 1);
    return shot.toImage().pixelColor(0, 0);
}

} // namespace

class TestPreviewWindowX11 : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;
    HtmlViewer *viewer = nullptr;

    void showWindow()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
        // The frame is known once the window manager has decorated the window.
        QTRY_VERIFY_WITH_TIMEOUT(window->frameGeometry() != window->geometry(), 20000);
    }

    void showPreview()
    {
        window->HTML_WINDOW->setPlainText(page);
        window->TabSet1->setCurrentIndex(1);
        QVERIFY(viewer->hasEngine());
        QTRY_COMPARE_WITH_TIMEOUT(viewer->plainText().contains(QStringLiteral("needle")), true, 30000);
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
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        viewer = window->findChild<HtmlViewer *>(QStringLiteral("ViewPage"));
        QVERIFY(viewer);
        showWindow();
    }

    void cleanup()
    {
        window.reset();
        viewer = nullptr;
    }

    void thePreviewKeepsTheWindowItsPlaceAndItsRasterSurface()
    {
        const WId windowId = window->winId();
        const QPoint framePosition = window->frameGeometry().topLeft();
        QCOMPARE(window->windowHandle()->surfaceType(), QSurface::RasterSurface);

        showPreview();
        // Painted: the page's background is on the screen where the viewer is.
        QTRY_COMPARE_WITH_TIMEOUT(screenColourAtCentre(viewer), QColor(Qt::red), 30000);

        QCOMPARE(window->winId(), windowId);
        QCOMPARE(window->windowHandle()->surfaceType(), QSurface::RasterSurface);
        QCOMPARE(window->frameGeometry().topLeft(), framePosition);
        QVERIFY(window->isVisible());
    }

    // Real input through the X server, as a user's mouse and keyboard give
    // it: the server sends it to the window that has its focus.
    static void xInput(const QStringList &arguments)
    {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
    }

    QPoint elementOnScreen(const QString &id) { return test::elementCentreOnScreen(*viewer, id); }

    bool viewerHasTheWindowsFocus() const
    {
        QWidget *focus = window->focusWidget();
        return focus && (focus == viewer || viewer->isAncestorOf(focus)) && viewer->hasFocus();
    }

    void keysReachThePageAndTheWindowsShortcutsWorkFromIt()
    {
        showPreview();
        QTRY_COMPARE_WITH_TIMEOUT(screenColourAtCentre(viewer), QColor(Qt::red), 30000);
        // Showing the preview gives the viewer the focus; the main window
        // stays the active window.
        QTRY_VERIFY_WITH_TIMEOUT(viewerHasTheWindowsFocus(), 20000);
        QCOMPARE(QApplication::activeWindow(), window.get());

        // A click into the page's field and typing fill the field.
        const QPoint field = elementOnScreen(QStringLiteral("field"));
        QVERIFY(!field.isNull());
        xInput({"mousemove", "--sync", QString::number(field.x()), QString::number(field.y())});
        xInput({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(
            viewer->evaluateScript(QStringLiteral("document.activeElement.id")).toString() == "field", 20000);
        xInput({"type", "--delay", "30", "abc"});
        QTRY_COMPARE_WITH_TIMEOUT(
            viewer->evaluateScript(QStringLiteral("document.getElementById('field').value")).toString(),
            QStringLiteral("abc"), 20000);
        QVERIFY(viewerHasTheWindowsFocus());
        QCOMPARE(QApplication::activeWindow(), window.get());

        // F3 finds the search text in the page: the viewer is the active control.
        viewer->evaluateScript(QStringLiteral("document.activeElement.blur(); getSelection().removeAllRanges()"));
        window->replaceDialog().CB_Find->setCurrentText(QStringLiteral("needle"));
        xInput({"key", "F3"});
        QTRY_COMPARE_WITH_TIMEOUT(viewer->selectedText(), QStringLiteral("needle"), 20000);

        // Ctrl+T goes back to the document, and typing reaches the text.
        xInput({"key", "ctrl+t"});
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->currentIndex(), 0, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->hasFocus(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), window->windowHandle(), 20000);
        window->HTML_WINDOW->moveCursor(QTextCursor::Start);
        xInput({"type", "--delay", "30", "xy"});
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->toPlainText().startsWith(QStringLiteral("xy")), 20000);

        // Ctrl+T from the text shows the preview again, with the keys in the page.
        xInput({"key", "ctrl+t"});
        QTRY_COMPARE_WITH_TIMEOUT(window->TabSet1->currentIndex(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(viewerHasTheWindowsFocus(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() != window->windowHandle(), 20000);
    }
};

QTEST_MAIN(TestPreviewWindowX11)
#include "tst_previewwindow_x11.moc"
