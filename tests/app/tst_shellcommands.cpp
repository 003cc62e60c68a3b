/*
 * Tests the commands that put a time stamp or a link into the text and those that start further
 * windows of the program. init() builds a fresh text control with its ShellCommands for each test,
 * and the outside world is replaced through setters: a fixed clock, a made-up window frame and a
 * starter function that records what would be run. The setters have to be called before the
 * command under test. No process is started here, as each test of a new window installs its own
 * starter first.
 */
#include "HtmlEdit.h"
#include "ShellCommands.h"
#include "Splash.h"
#include "TextControl.h"
#include "WindowCascade.h"

#include <QCoreApplication>
#include <QTest>

using namespace kivo;

class TestShellCommands : public QObject {
    Q_OBJECT

    HtmlEdit *edit = nullptr;
    // Both objects get edit as their parent, so deleting edit in cleanup() deletes them too; a
    // delete of their own would free them twice.
    TextControl *control = nullptr;
    ShellCommands *shell = nullptr;

private slots:
    void init()
    {
        edit = new HtmlEdit;
        control = new TextControl(edit, edit);
        shell = new ShellCommands(*control, edit);
    }
    void cleanup() { delete edit; }

    void timeStamp_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("expected");
        // The expected dates come from QLocale, as the short form may vary with the locale data,
        // while the time is written out by hand. So 14:05:09 has to give "2:05:09 PM" after the
        // date.
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("afternoon")
            << QDateTime(QDate(2026, 12, 22), QTime(14, 5, 9))
            << us.toString(QDate(2026, 12, 22), QLocale::ShortFormat) + QStringLiteral(" 2:05:09\u202FPM");
        // At exactly 0:00:00 the time is left out. The next row shows that a single second is
        // enough to bring it back, as 12:00:01 AM.
        QTest::newRow("exactly midnight: date only")
            << QDateTime(QDate(2026, 1, 2), QTime(0, 0)) << us.toString(QDate(2026, 1, 2), QLocale::ShortFormat);
        QTest::newRow("one second after midnight")
            << QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1))
            << us.toString(QDate(2026, 1, 2), QLocale::ShortFormat) + QStringLiteral(" 12:00:01\u202FAM");
    }
    void timeStamp()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, expected);
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QString text = timeStampText(when, us);
        // Locale data may separate AM/PM with a plain or a narrow blank.
        text.replace(QChar(0x202F), QLatin1Char(' '));
        expected.replace(QChar(0x202F), QLatin1Char(' '));
        QCOMPARE(text, expected);
        // The stamp gives local time without the name of a time zone.
        QVERIFY(!text.contains(QStringLiteral("UTC")));
    }

    void clockInsertsTheTimeStamp()
    {
        const QDateTime fixed(QDate(2026, 12, 22), QTime(9, 30, 0));
        // The clock returns the same moment at each call, so the text inserted and the hint read
        // later can be compared with one value.
        shell->setClock([fixed] { return fixed; });
        control->setText(QStringLiteral("[old]"));
        // Start 1 and length 3 cover "old", so the brackets have to survive around the stamp.
        control->select(1, 3);
        shell->BT_ClockClick();
        QCOMPARE(control->text(), QStringLiteral("[") + timeStampText(fixed) + QStringLiteral("]"));
        QCOMPARE(shell->clockHint(), timeStampText(fixed));
    }

    void homePageLinkReplacesTheSelection()
    {
        control->setText(QStringLiteral("see here."));
        // Start 4 and length 4 select "here"; the blank before it and the full stop after it stay.
        control->select(4, 4);
        shell->BT_KivoLinkClick();
        const QString link = homePageLink();
        QVERIFY(link.startsWith(QStringLiteral("<A HREF=\"")));
        QVERIFY(link.endsWith(QStringLiteral("\">Created with Kivo!</A>")));
        QCOMPARE(control->text(), QStringLiteral("see ") + link + QStringLiteral("."));
        // The caret ends up behind the link, at 4 plus its length, so typing goes on after it.
        QCOMPARE(control->SelectionStart(), 4 + int(link.size()));
    }

    void newWindowStartsThisProgramWithoutArguments()
    {
        QString started;
        // Filled with a marker, so that the list is empty at the end only if the starter was
        // called and given no arguments.
        QStringList arguments{QStringLiteral("not called")};
        shell->setStarter([&](const QString &program, const QStringList &args,
                              const QProcessEnvironment &) {
            started = program;
            arguments = args;
            return false;   // a failed start is not reported
        });
        shell->NewKivoWindow1Click();
        QCOMPARE(started, QCoreApplication::applicationFilePath());
        QVERIFY(arguments.isEmpty());
    }

    // The new window learns where the window that started it is, and keeps
    // the rest of this program's environment.
    void newWindowIsToldTheStartingWindowsFrame()
    {
        // Put into this process's environment to show that the new window gets that environment
        // with additions, not just the additions.
        qputenv("KIVO_TEST_INHERITED", "yes");
        QProcessEnvironment passed;
        shell->setStarter([&](const QString &, const QStringList &, const QProcessEnvironment &env) {
            passed = env;
            return true;
        });
        shell->setWindowGeometry([] { return QRect(120, 80, 600, 388); });
        shell->NewKivoWindow1Click();
        // The frame is passed as left, top, width and height, separated by commas.
        QCOMPARE(passed.value(QLatin1String(StartingWindowVariable)), QStringLiteral("120,80,600,388"));
        QCOMPARE(passed.value(QStringLiteral("KIVO_TEST_INHERITED")), QStringLiteral("yes"));
    }

    // "kivopro a.htm b.htm c.htm": b and c each open in a program of their
    // own, placed clear of this window; "--" keeps a name like "-x.htm" a file.
    void moreFilesOpenEachInANewWindow()
    {
        QList<QStringList> starts;
        QStringList frames;
        shell->setStarter([&](const QString &program, const QStringList &args, const QProcessEnvironment &env) {
            // Another program name would leave starts too short. The frame is recorded for each
            // call, so its list also shows that there were exactly two.
            if (program == QCoreApplication::applicationFilePath())
                starts.append(args);
            frames.append(env.value(QLatin1String(StartingWindowVariable)));
            return true;
        });
        shell->setWindowGeometry([] { return QRect(120, 80, 600, 388); });
        // The first file of the command line is not in this list, since the present window opens
        // it.
        shell->openInNewWindows({QStringLiteral("b.htm"), QStringLiteral("-x.htm")});
        QCOMPARE(starts, (QList<QStringList>{{"--", "b.htm"}, {"--", "-x.htm"}}));
        QCOMPARE(frames, (QStringList{"120,80,600,388", "120,80,600,388"}));
    }

    // "kivopro a.htm b.htm c.htm" shows one About window: the programs for b
    // and c are told that this start has shown it; "New Kivo Window" is not.
    void onlyTheFirstWindowOfAStartShowsTheAboutWindow()
    {
        QStringList told;
        shell->setStarter([&](const QString &, const QStringList &, const QProcessEnvironment &env) {
            // The fallback "unset" tells a variable that is not there from one that is there but
            // empty.
            told.append(env.value(QLatin1String(AboutShownVariable), QStringLiteral("unset")));
            return true;
        });
        shell->openInNewWindows({QStringLiteral("b.htm"), QStringLiteral("c.htm")});
        // Run after openInNewWindows() on the same object, to show that the variable given to
        // those programs does not carry over to a later start.
        shell->NewKivoWindow1Click();
        QCOMPARE(told, (QStringList{"1", "1", "unset"}));
    }
};

QTEST_MAIN(TestShellCommands)
#include "tst_shellcommands.moc"
