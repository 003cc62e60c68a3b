#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ScriptedPrompts.h"
#include "XdoTool.h"
#include "TagCompleter.h"
#include "TextControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

// A small page typed into the main window with keys from the X server
// itself (xdotool), as a user types it: the end tags appear as tags are
// closed, the completion list opens, is filtered and picked from, and the
// text holds exactly what was typed and chosen.
class TestTypingHelpX11 : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    static bool onTheServer(const QStringList &arguments)
    {
        return test::xdotool(arguments);
    }
    static bool type(const QString &text)
    {
        return onTheServer({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }
    static bool press(const QString &key)
    {
        return onTheServer({QStringLiteral("key"), key});
    }

    QString text() const
    {
        QString raw = window->textControl().rawText();
        return raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    bool listShown() const
    {
        return window->HTML_WINDOW->tagCompleter()->completer()->popup()->isVisible();
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", home.path().toUtf8());
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
    }
    void cleanupTestCase()
    {
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void typeASmallPage()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get(), 20000));
        QTRY_VERIFY_WITH_TIMEOUT(window->StartupDone(), 20000);
        window->textControl().setText(QString());
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(window->HTML_WINDOW->hasFocus(), 20000);

        QVERIFY(type(QStringLiteral("<ul>")));
        QTRY_COMPARE_WITH_TIMEOUT(text(), QStringLiteral("<ul></ul>"), 20000);
        QVERIFY(!listShown());
        QVERIFY(press(QStringLiteral("Return")));
        QVERIFY(type(QStringLiteral("<li")));
        QTRY_COMPARE_WITH_TIMEOUT(text(), QStringLiteral("<ul>\n<li</ul>"), 20000);
        QVERIFY(listShown());
        QVERIFY(type(QStringLiteral(">Home <a hr")));
        QTRY_COMPARE_WITH_TIMEOUT(text(), QStringLiteral("<ul>\n<li>Home <a hr</li></ul>"), 20000);
        QVERIFY(listShown());
        QCOMPARE(window->HTML_WINDOW->tagCompleter()->completer()->currentCompletion(),
                 QStringLiteral("href"));
        QVERIFY(press(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(text(), QStringLiteral("<ul>\n<li>Home <a href=\"\"</li></ul>"), 20000);
        QVERIFY(type(QStringLiteral("index.htm")));
        QVERIFY(press(QStringLiteral("Right")));
        QVERIFY(type(QStringLiteral(">Start")));
        QTRY_COMPARE_WITH_TIMEOUT(
            text(), QStringLiteral("<ul>\n<li>Home <a href=\"index.htm\">Start</a></li></ul>"), 20000);
        QVERIFY(!listShown());
        // The end tag typed in full is there once, the caret behind it.
        QVERIFY(type(QStringLiteral("</a>!")));
        QTRY_COMPARE_WITH_TIMEOUT(
            text(), QStringLiteral("<ul>\n<li>Home <a href=\"index.htm\">Start</a>!</li></ul>"), 20000);
        // A name with no match closes the list; the keys stay as typed.
        QVERIFY(press(QStringLiteral("End")));
        QVERIFY(type(QStringLiteral(" <qz")));
        QVERIFY(press(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(
            text(), QStringLiteral("<ul>\n<li>Home <a href=\"index.htm\">Start</a>!</li></ul> <qz\n"), 20000);
        window->textControl().setModifyFlag(false);
    }
};

QTEST_MAIN(TestTypingHelpX11)
#include "tst_typinghelp_x11.moc"
