// The find and replace dialog: its controls, its two modes, its results, and
// the history of search texts kept from one use to the next.
#include "SearchFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QScreen>

using namespace kivo;
using namespace kivo::test;

// The results table keeps its expected answers in a column of this type, and test data columns
// need a type known to the Qt meta-type system. The macro has to stand outside any namespace,
// hence the qualified name.
Q_DECLARE_METATYPE(kivo::Answer)

class TestReplaceDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<SearchFixture> f;

private slots:
    // A new fixture for each row gives a dialog that has never been shown, which initialState()
    // and the empty histories below rely on.
    void init()
    {
        f = std::make_unique<SearchFixture>();
        QVERIFY(f->show(QStringLiteral("some text")));
    }
    void cleanup()
    {
        f->prompts.verifyNoUnexpectedMessages();
        f.reset();
        QVERIFY(!QApplication::activeModalWidget());
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("find label") << "LB_Find" << "&Text to Find:";
        QTest::newRow("replace label") << "LB_Replace" << "&Replace with";
        QTest::newRow("case box") << "CHK_Case" << "&Case Sensitive";
        QTest::newRow("from-top box") << "CHK_FromTop" << "Search From &Begining";
        QTest::newRow("ok button") << "BT_OK" << "Ok";
        QTest::newRow("replace all button") << "BT_ReplaceAll" << "Replace &All";
        QTest::newRow("cancel button") << "BT_Cancel" << "Cancel";
    }
    // The control is looked up by object name, so the names in the table are part of what is
    // tested. Reading the "text" property works for labels, check boxes and buttons alike, without
    // a cast to each class. The ampersands stay in the string, so the shortcut letters are
    // compared as well.
    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        const QWidget *control = f->dialog.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->property("text").toString(), caption);
    }

    // Reads the dialog without opening it. Other tests build on these values: Enter reaches Ok
    // because it is the default button, and stateKeptBetweenUses() flips both check boxes away
    // from them.
    void initialState()
    {
        const TFM_Replace &d = f->dialog;
        QVERIFY(d.CB_Find->isEditable());
        QCOMPARE(d.CB_Find->currentText(), QString());
        QCOMPARE(d.CB_Find->count(), 0);
        QVERIFY(d.CB_Replace->isEditable());
        QCOMPARE(d.CB_Replace->currentText(), QString());
        QVERIFY(!d.CHK_Case->isChecked());
        QVERIFY(d.CHK_FromTop->isChecked());
        QVERIFY(d.BT_OK->isDefault());
        // A buddy is what makes the label's Alt shortcut move the focus to the field.
        QCOMPARE(static_cast<QLabel *>(d.LB_Find)->buddy(), d.CB_Find);
        QCOMPARE(static_cast<QLabel *>(d.LB_Replace)->buddy(), d.CB_Replace);
    }

    void modes_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("title");
        QTest::newRow("find mode hides the replace controls") << false << "Find Text";
        QTest::newRow("replace mode shows them") << true << "Replace Text";
    }
    void modes()
    {
        QFETCH(bool, replace);
        QFETCH(QString, title);
        QString shownTitle;
        // Each flag starts as the opposite of what the row expects, so a callback that never ran
        // cannot pass as a correct result.
        bool replaceLabel = !replace, replaceField = !replace, replaceAll = !replace;
        bool findField = false;
        QPoint centre;
        // The callback runs while the dialog is open. Visibility has to be read there, because
        // after closing, isVisible() is false for every child whatever the mode was.
        const bool seen = runWithDialog(
            [&](TFM_Replace &d) {
                shownTitle = d.windowTitle();
                replaceLabel = d.LB_Replace->isVisible();
                replaceField = d.CB_Replace->isVisible();
                replaceAll = d.BT_ReplaceAll->isVisible();
                findField = d.CB_Find->isVisible();
                centre = d.frameGeometry().center();
                d.BT_Cancel->click();
            },
            [&] { f->commands.ShowFindDialog(replace); });
        QVERIFY(seen);
        QCOMPARE(shownTitle, title);
        QCOMPARE(replaceLabel, replace);
        QCOMPARE(replaceField, replace);
        QCOMPARE(replaceAll, replace);
        QVERIFY(findField);
        const QPoint screenCentre = f->dialog.screen()->availableGeometry().center();
        // Allows for rounding when odd sizes are halved. The horizontal and vertical distances are
        // added: 2 and 2 pass, 3 and 2 do not. The available geometry leaves out areas such as a
        // task bar.
        QVERIFY2((centre - screenCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("centre %1,%2 on a screen centred at %3,%4")
                                .arg(centre.x()).arg(centre.y())
                                .arg(screenCentre.x()).arg(screenCentre.y())));
    }

    void results_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<kivo::Answer>("expected");
        QTest::newRow("Ok button") << "ok" << Answer::Ok;
        QTest::newRow("Enter in the find field") << "enter" << Answer::Ok;
        QTest::newRow("Replace All button") << "all" << Answer::Yes;
        // The shortcut comes from the ampersand in the caption "Replace &All" and is pressed while
        // the focus is in the find field.
        QTest::newRow("Alt+A for Replace All") << "alt-a" << Answer::Yes;
        QTest::newRow("Cancel button") << "cancel" << Answer::Cancel;
        QTest::newRow("Esc key") << "esc" << Answer::Cancel;
    }
    void results()
    {
        QFETCH(QString, action);
        QFETCH(kivo::Answer, expected);
        // No row expects No, so an answer that was never assigned fails in each of them.
        Answer answer = Answer::No;
        const bool seen = runWithDialog(
            [&](TFM_Replace &d) {
                // Puts the focus in the find field first, so that the key rows start from there as
                // a user would.
                typeInto(d.CB_Find, QStringLiteral("x"));
                if (action == QLatin1String("ok"))
                    QTest::mouseClick(d.BT_OK, Qt::LeftButton);
                else if (action == QLatin1String("enter"))
                    QTest::keyClick(d.CB_Find, Qt::Key_Return);
                else if (action == QLatin1String("all"))
                    QTest::mouseClick(d.BT_ReplaceAll, Qt::LeftButton);
                else if (action == QLatin1String("alt-a"))
                    QTest::keyClick(d.CB_Find, Qt::Key_A, Qt::AltModifier);
                else if (action == QLatin1String("cancel"))
                    QTest::mouseClick(d.BT_Cancel, Qt::LeftButton);
                else
                    QTest::keyClick(d.CB_Find, Qt::Key_Escape);
            },
            [&] { answer = f->commands.ShowFindDialog(true); });
        QVERIFY(seen);
        QCOMPARE(answer, expected);
    }

    // Leaving the find field for another control of the dialog records its
    // text; the history is newest first, one entry per text ignoring case.
    void history_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("shown");
        const QStringList none;
        QTest::newRow("new text on an empty history")
            << none << "foo" << "click Ok" << QStringList{"foo"} << "foo";
        QTest::newRow("new text goes on top")
            << QStringList{"bar"} << "foo" << "click Ok" << QStringList{"foo", "bar"} << "foo";
        QTest::newRow("an empty text is recorded too")
            << QStringList{"bar"} << "" << "click Ok" << QStringList{"", "bar"} << "";
        // The typed FOO equals the top entry apart from case: the list keeps foo, while the field
        // goes on showing FOO.
        QTest::newRow("first entry in another case: nothing changes")
            << QStringList{"foo", "bar"} << "FOO" << "click Ok" << QStringList{"foo", "bar"} << "FOO";
        // The old foo is taken out and the new spelling goes on top, so the list stays at three
        // entries.
        QTest::newRow("third entry in another case moves up as typed")
            << QStringList{"a", "b", "foo"} << "Foo" << "click Ok" << QStringList{"Foo", "a", "b"} << "Foo";
        QTest::newRow("second entry as it is moves up")
            << QStringList{"a", "foo"} << "foo" << "click Ok" << QStringList{"foo", "a"} << "foo";
        // U+00C9 and U+00E9 are the same letter in two cases, yet both stay in the list: ignoring
        // case does not reach these letters.
        QTest::newRow("accented letters keep their case apart")
            << QStringList{"\u00e9"} << "\u00c9" << "click Ok" << QStringList{"\u00c9", "\u00e9"} << "\u00c9";
        // Moving the focus is enough to record the text; cancelling the dialog afterwards does not
        // take it back.
        QTest::newRow("tab to the next control, then Cancel")
            << QStringList{"bar"} << "foo" << "tab" << QStringList{"foo", "bar"} << "foo";
        // Enter closes the dialog with the focus still in the find field, so foo is shown but not
        // recorded.
        QTest::newRow("Enter does not leave the field")
            << QStringList{"bar"} << "foo" << "enter" << QStringList{"bar"} << "foo";
    }
    void history()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QString, leave);
        QFETCH(QStringList, after);
        QFETCH(QString, shown);
        // The list is filled directly, before the dialog opens. Adding to an empty combo box also
        // makes the first entry current, so the typed text has to replace it.
        f->dialog.CB_Find->addItems(before);
        const bool seen = runWithDialog(
            [&](TFM_Replace &d) {
                typeInto(d.CB_Find, typed);
                // An editable combo box can complete what is typed from its list, for example turn
                // FOO into foo. This makes sure the row tests the text it names.
                QCOMPARE(d.CB_Find->currentText(), typed);
                if (leave == QLatin1String("click Ok")) {
                    // A real mouse click, not click(), because only the former moves the focus to
                    // the button and so makes the find field lose it.
                    QTest::mouseClick(d.BT_OK, Qt::LeftButton);
                } else if (leave == QLatin1String("tab")) {
                    QTest::keyClick(d.CB_Find, Qt::Key_Tab);
                    QTest::mouseClick(d.BT_Cancel, Qt::LeftButton);
                } else {
                    QTest::keyClick(d.CB_Find, Qt::Key_Return);
                }
            },
            [&] { f->commands.ShowFindDialog(false); });
        QVERIFY(seen);
        QCOMPARE(historyOf(f->dialog.CB_Find), after);
        QCOMPARE(f->dialog.CB_Find->currentText(), shown);
    }

    // Whichever control had the focus when the dialog closed, the next use
    // starts in the find field with its text selected.
    void eachUseStartsInTheFindField_data()
    {
        QTest::addColumn<QString>("closedFrom");
        QTest::newRow("closed with the Ok button") << "BT_OK";
        QTest::newRow("closed from the replace field") << "CB_Replace";
        QTest::newRow("closed from the case box") << "CHK_Case";
    }
    // Opens the same dialog twice within one fixture: the first use sets up where the focus was
    // left, the second looks at where it starts.
    void eachUseStartsInTheFindField()
    {
        QFETCH(QString, closedFrom);
        QVERIFY(runWithDialog(
            [&](TFM_Replace &d) {
                typeInto(d.CB_Find, QStringLiteral("text"));
                // The focus is moved explicitly and the dialog then closed with click(), which
                // presses the button without taking the focus. So the control named by the row is
                // the one that has it at closing.
                d.findChild<QWidget *>(closedFrom)->setFocus(Qt::TabFocusReason);
                d.BT_OK->click();
            },
            [this] { f->commands.ShowFindDialog(true); }));
        bool focused = false;
        QString selected;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &d) {
                // Focus and selection are read before Cancel is pressed, as they only count while
                // the dialog is open.
                focused = d.CB_Find->hasFocus();
                selected = d.CB_Find->lineEdit()->selectedText();
                d.BT_Cancel->click();
            },
            [this] { f->commands.ShowFindDialog(true); }));
        QVERIFY(focused);
        QCOMPARE(selected, QStringLiteral("text"));
    }

    // Typing in the replace field and pressing Enter adds nothing to its
    // list; what was typed, the check boxes and the find text are there again
    // at the next use.
    void stateKeptBetweenUses()
    {
        QVERIFY(runWithDialog(
            [](TFM_Replace &d) {
                typeInto(d.CB_Find, QStringLiteral("old"));
                // With case off and from-top on at the start, one click each turns both around. A
                // dialog that went back to its defaults would therefore be noticed.
                d.CHK_Case->click();
                d.CHK_FromTop->click();
                // Going on to this field leaves the find field, which is what puts "old" into the
                // history checked at the end.
                typeInto(d.CB_Replace, QStringLiteral("new"));
                // By default an editable combo box adds its text to the list on Enter, so this key
                // press is what gives the final count of 0 its meaning.
                QTest::keyClick(d.CB_Replace, Qt::Key_Return);
            },
            [this] { f->commands.ShowFindDialog(true); }));
        QString find, replace;
        // Again the opposite of the expected values, so they must really have been read from the
        // second use.
        bool matchCase = false, fromTop = true;
        QVERIFY(runWithDialog(
            [&](TFM_Replace &d) {
                find = d.CB_Find->currentText();
                replace = d.CB_Replace->currentText();
                matchCase = d.CHK_Case->isChecked();
                fromTop = d.CHK_FromTop->isChecked();
                d.BT_Cancel->click();
            },
            [this] { f->commands.ShowFindDialog(true); }));
        QCOMPARE(find, QStringLiteral("old"));
        QCOMPARE(replace, QStringLiteral("new"));
        QVERIFY(matchCase);
        QVERIFY(!fromTop);
        // Two uses with the same text still give a single entry.
        QCOMPARE(historyOf(f->dialog.CB_Find), QStringList{"old"});
        QCOMPARE(f->dialog.CB_Replace->count(), 0);
    }
};

// The dialog tests need a full QApplication for focus, keys and mouse clicks, and this macro
// creates it before the first test runs.
QTEST_MAIN(TestReplaceDialog)
#include "tst_replacedialog.moc"
