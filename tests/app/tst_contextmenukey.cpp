#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "XdoTool.h"
#include "TextControl.h"

#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// The keyboard opens the text control's context menu, on a real X server:
// the keys come from the X server itself (xdotool), as a user's keys do, or
// are sent to the focused widget.
class TestContextMenuKey : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // Declared before the window, which is built with it, so that it is destroyed after the
    // window.
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    static bool pressOnTheServer(const QString &keys)
    {
        return test::xdotool({QStringLiteral("key"), keys});
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        // On another platform, such as offscreen, keys from the X server would never arrive, so
        // the run stops here with a clear reason.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
    void init()
    {
        TFM_MainForm::Options options;
        // An empty function takes the place of the About window, so that start-up does not wait
        // for someone to close it.
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanup()
    {
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void keyOpensTheContextMenu_data()
    {
        QTest::addColumn<QString>("serverKeys");
        QTest::addColumn<QString>("selected");
        // Shift held when the menu opens selects the caret's line.
        QTest::newRow("Shift+F10 from the X server") << QStringLiteral("shift+F10") << QStringLiteral("two words");
        QTest::newRow("Menu key from the X server") << QStringLiteral("Menu") << QString();
        QTest::newRow("Shift+F10 sent to the focused widget") << QString() << QStringLiteral("two words");
    }
    void keyOpensTheContextMenu()
    {
        QFETCH(QString, serverKeys);
        QFETCH(QString, selected);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
        TextControl &text = window->textControl();
        text.setText(QStringLiteral("one\r\ntwo words\r\nthree"));
        text.setCaret(7);
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->hasFocus(), 20000);
        QVERIFY(!window->PopHTML->isVisible());

        if (serverKeys.isEmpty())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
        else
            QVERIFY(pressOnTheServer(serverKeys));

        QTRY_VERIFY_WITH_TIMEOUT(window->PopHTML->isVisible(), 20000);
        // The menu opens at the caret, inside the text control.
        const QPoint corner = window->HTML_WINDOW->mapFromGlobal(window->PopHTML->pos());
        QVERIFY(window->HTML_WINDOW->rect().contains(corner));
        QCOMPARE(text.SelectedText(), selected);
        window->PopHTML->hide();
        QTRY_VERIFY(!window->PopHTML->isVisible());
        QCOMPARE(text.text(), QStringLiteral("one\r\ntwo words\r\nthree"));
    }
};

QTEST_MAIN(TestContextMenuKey)
#include "tst_contextmenukey.moc"
