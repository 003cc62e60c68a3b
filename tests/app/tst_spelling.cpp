// Spelling in the main window, against a dictionary the test makes: the
// Options items and their keys over a restart, the pop-up's items on a
// misspelt word and elsewhere, a suggestion put in, a word added to the
// dictionary (still known after a restart) or ignored, and the window
// without any dictionary.
#include "HtmlEdit.h"
#include "Mainfrm.h"
#include "ModalDialogDriver.h"
#include "ScriptedPrompts.h"
#include "SpellLanguageDialog.h"
#include "SpellMarks.h"
#include "TestDictionary.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kivo;

namespace {

// Holds the words of Paragraph that are spelt correctly, and also "paragraph", "misspelt" and
// "sunset", which have to be there to be suggested for the three wrong ones.
const QStringList KvWords = {"a", "new", "user", "types", "paragraph", "with", "two", "misspelt",
                             "words", "and", "picture", "sunset", "the", "is", "here", "good"};
// A second language, sorted after the first: the window's first choice,
// with the desktop's language not installed, is the first one.
const QString OtherLanguage = QStringLiteral("kv_XY");
// Neither list contains the other's words, so the page "ab sunset" shows which language is in use:
// the first one marks "ab", this one marks "sunset".
const QStringList OtherWords = {"ab"};

// The paragraph a new user types: two misspelt words, an EM and a picture.
const QString Paragraph = QStringLiteral(
    "<p>A new user types a paragrap with two <em>mispelt</em> words and a picture "
    "<img src=\"pic.png\" alt=\"a sunsett\"></p>");

// Captions keep their "&" and separators become "-", so a whole menu, order included, can be
// compared as one list.
QStringList captionsOf(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

QMenu *optionsMenu(TFM_MainForm &window)
{
    for (QAction *action : window.menuBar()->actions())
        if (action->text() == QLatin1String("&Options"))
            return action->menu();
    return nullptr;
}

// The letters a caption marks as access keys ("&&" is a plain "&").
QStringList accessKeysOf(const QString &caption)
{
    QStringList keys;
    // Stops one short of the end, as a key needs a character after the "&". "Chec&k Spelling"
    // gives "k".
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        // Lower case, because access keys do not depend on case and "&S" would clash with "&s".
        if (caption.at(i + 1) != QLatin1Char('&'))
            keys << caption.at(i + 1).toLower();
        // Steps over the character just read. In "A&&B" the second "&" would otherwise be taken as
        // a mark of its own and give "b".
        ++i;
    }
    return keys;
}

QString fileText(const QString &path)
{
    // A file that cannot be opened reads as empty text, so a check that something is absent means
    // little unless the file was written just before.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestSpelling : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    test::TestDictionary dictionary;
    // Declared before window and so destroyed after it, as the window is built with a reference to
    // it.
    test::ScriptedPrompts prompts;
    std::unique_ptr<TFM_MainForm> window;

    // This and marks() go through window, so they may be used only while one is open.
    TextControl &text() const { return window->textControl(); }
    SpellMarks &marks() const { return *window->HTML_WINDOW->spellMarks(); }
    QString settingsPath() const { return home.filePath(QStringLiteral("KIVO.INI")); }

    // A failed check in this or another helper returns from the helper alone: the test is marked
    // as failed, but its function carries on with the next line.
    void openWindow()
    {
        TFM_MainForm::Options options;
        options.showAbout = [](QWidget *) {};
        window = std::make_unique<TFM_MainForm>(prompts, options);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->StartupDone());
    }
    void restart()
    {
        // Settings are written while the old window still exists, and the new one is built after
        // it has gone, so the file is the way by which choices reach it.
        QVERIFY(window->SaveSettings());
        window.reset();
        openWindow();
    }
    void showPage(const QString &page)
    {
        QVERIFY(text().setText(page));
        // Marks may come some time after the text, so tests read them only when they are complete.
        // This has to hold with spelling off too, as pages are also shown in that state.
        QTRY_VERIFY(marks().isComplete());
    }
    QStringList markedWords() const
    {
        QStringList words;
        // Goes line by line, so the words come in the order of the page and a word marked twice is
        // listed twice.
        for (int line = 0; line < window->HTML_WINDOW->document()->blockCount(); ++line)
            for (const SpellWord &word : marks().misspeltWordsOf(line))
                words << word.text;
        return words;
    }
    // A right click on the character at `position`: the pop-up opens there.
    void rightClickAt(int position)
    {
        QTextCursor at(window->HTML_WINDOW->document());
        at.setPosition(position);
        // cursorRect() gives the caret's place in front of the character, in viewport coordinates;
        // two pixels to the right is on the character itself.
        const QPoint point = window->HTML_WINDOW->cursorRect(at).center() + QPoint(2, 0);
        QWidget *viewport = window->HTML_WINDOW->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &click);
        QTRY_VERIFY(window->PopHTML->isVisible());
    }
    // What the pop-up shows at `position`, with spelling on or off.
    void popupAt(int position, bool spelling, QStringList &captions)
    {
        // The list comes back through a parameter because the QTRY checks return without a value.
        // The spelling state set here stays in force after the call.
        window->HTML_WINDOW->setSpelling(spelling);
        QTRY_VERIFY(marks().isComplete());
        rightClickAt(position);
        // Read while the pop-up is open, as the items for a misspelt word are taken out when it
        // closes.
        captions = captionsOf(window->PopHTML);
        window->PopHTML->hide();
    }
    // Compares the whole caption, "&" included, and gives null when there is no such item;
    // choose() checks for that.
    QAction *popupItem(const QString &caption) const
    {
        for (QAction *action : window->PopHTML->actions())
            if (action->text() == caption)
                return action;
        return nullptr;
    }
    // The chosen item runs once the pop-up has closed, as a click does.
    void choose(QAction *item)
    {
        // The item is used after hide(), so the window may take it out of the pop-up on closing
        // but may not delete it right then.
        QVERIFY(item);
        window->PopHTML->hide();
        item->trigger();
    }

private slots:
    void initTestCase()
    {
        // Set once for all tests, before the first window is opened, along with the two
        // dictionaries.
        qputenv("KIVO_HOME", home.path().toUtf8());
        QVERIFY(dictionary.install({{QString::fromLatin1(test::TestDictionary::Language), KvWords},
                                    {OtherLanguage, OtherWords}}));
    }
    void init()
    {
        // Without a settings file each test starts from the defaults: spelling on and no language
        // chosen.
        QFile::remove(settingsPath());
        openWindow();
    }
    void cleanup()
    {
        // A test that failed halfway may leave the pop-up open, or no window at all.
        if (window)
            window->PopHTML->hide();
        window.reset();
        prompts.verifyNoUnexpectedMessages();
    }

    void theItemsFollowThePreviewBesideTheText()
    {
        QMenu *options = optionsMenu(*window);
        QVERIFY(options);
        const QStringList captions = captionsOf(options);
        const qsizetype beside = captions.indexOf(QStringLiteral("Preview Beside the Te&xt"));
        // Checked by itself, because an index of -1 would make mid() below compare the first two
        // items of the menu.
        QVERIFY(beside >= 0);
        QCOMPARE(captions.mid(beside + 1, 2),
                 (QStringList{"Chec&k Spelling", "Spelling Lan&guage..."}));
        QVERIFY(window->MNU_Spelling->isCheckable());
        QVERIFY(window->MNU_Spelling->isEnabled());
        QVERIFY(window->MNU_SpellLanguage->isEnabled());
        QVERIFY(window->MNU_Spelling->toolTip() != TFM_MainForm::NoDictionaryHint);
        // No access key of the menu is taken twice, and the items have no
        // shortcut that another item of the program could answer.
        QSet<QString> taken;
        for (const QString &caption : captions)
            for (const QString &key : accessKeysOf(caption)) {
                // On failure the caption printed is that of the second item with the same key.
                QVERIFY2(!taken.contains(key), qPrintable(caption));
                taken.insert(key);
            }
        QVERIFY(window->MNU_Spelling->shortcut().isEmpty());
        QVERIFY(window->MNU_SpellLanguage->shortcut().isEmpty());
    }

    void withoutTheKeySpellingIsOnAndMarksThePage()
    {
        QVERIFY(window->MNU_Spelling->isChecked());
        QVERIFY(window->HTML_WINDOW->spelling());
        showPage(Paragraph);
        // "sunsett" stands in the alt text, which is checked, while the tag names and "pic.png"
        // are not marked.
        QCOMPARE(markedWords(), (QStringList{"paragrap", "mispelt", "sunsett"}));
    }

    void theChoicesAreKeptOverARestart()
    {
        window->MNU_Spelling->trigger();
        QVERIFY(!window->HTML_WINDOW->spelling());
        restart();
        QVERIFY(!window->MNU_Spelling->isChecked());
        QVERIFY(!window->HTML_WINDOW->spelling());
        showPage(Paragraph);
        QVERIFY(markedWords().isEmpty());
        // After the keys there were; no language, as none was chosen.
        const QString ini = fileText(settingsPath());
        const qsizetype editor = ini.indexOf(QStringLiteral("[Editor]"));
        const qsizetype font = ini.indexOf(QStringLiteral("TEXT Name="), editor);
        const qsizetype spelling = ini.indexOf(QStringLiteral("Spelling=0"), editor);
        QVERIFY(font > ini.indexOf(QStringLiteral("LineNumbers="), editor));
        // The new key belongs to [Editor], after the font and before the next section. Were it not
        // written, its index would be -1 and fail the first comparison.
        QVERIFY2(spelling > font && spelling < ini.indexOf(QStringLiteral("[PREVIEW]")), qPrintable(ini));
        QVERIFY(!ini.contains(QStringLiteral("SpellLanguage=")));
        // Switched back on, the choice has to survive too, so the stored 0 is replaced and not
        // just kept.
        window->MNU_Spelling->trigger();
        restart();
        QVERIFY(window->MNU_Spelling->isChecked());
        QVERIFY(window->HTML_WINDOW->spelling());
    }

    void theStoredLanguageIsUsedWhereThePageNamesNone()
    {
        QVERIFY(window->SaveSettings());
        QString ini = fileText(settingsPath());
        // The language is put in by hand, on a line of its own after the spelling key, as if an
        // earlier run had stored it.
        ini.replace(QRegularExpression(QStringLiteral("Spelling=1")),
                    QStringLiteral("Spelling=1\r\nSpellLanguage=") + OtherLanguage);
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(ini.toUtf8());
        file.close();
        // restart() cannot be used here: it saves first, and the old window would write its own
        // settings over the edited file.
        window.reset();
        openWindow();
        QCOMPARE(window->spellLanguage(), OtherLanguage);
        showPage(QStringLiteral("<p>ab sunset</p>"));
        QCOMPARE(markedWords(), QStringList{"sunset"});
        // This time the window saves the language itself, which shows that a value it has read is
        // not lost.
        restart();
        QVERIFY(fileText(settingsPath()).contains(QStringLiteral("SpellLanguage=") + OtherLanguage));
        QCOMPARE(window->spellLanguage(), OtherLanguage);
    }

    void theLanguageChosenInTheDialogIsUsedAndKept_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void theLanguageChosenInTheDialogIsUsedAndKept()
    {
        QFETCH(bool, accept);
        const QString first = QString::fromLatin1(test::TestDictionary::Language);
        QCOMPARE(window->spellLanguage(), first);
        showPage(QStringLiteral("<p>ab sunset</p>"));
        QCOMPARE(markedWords(), QStringList{"ab"});
        {
            // Set up before the menu item is triggered, because the dialog is worked by this
            // function while trigger() has not yet returned.
            test::ModalDialogDriver<SpellLanguageDialog> driver([&](SpellLanguageDialog &dialog) {
                // The current language is the one selected at first.
                QCOMPARE(dialog.chosenLanguage(), first);
                // Searched by part of the text, so the entry may say more than the language's
                // code.
                const QList<QListWidgetItem *> other =
                    dialog.LB_Languages->findItems(OtherLanguage, Qt::MatchContains);
                QCOMPARE(other.size(), 1);
                dialog.LB_Languages->setCurrentItem(other.first());
                QPushButton *button = dialog.Buttons->button(accept ? QDialogButtonBox::Ok
                                                                        : QDialogButtonBox::Cancel);
                QVERIFY(button);
                button->click();
            });
            window->MNU_SpellLanguage->trigger();
        }
        const QString expected = accept ? OtherLanguage : first;
        QCOMPARE(window->spellLanguage(), expected);
        QTRY_VERIFY(marks().isComplete());
        // The page was not set again, so after OK the change of language alone has to bring the
        // new marks.
        QCOMPARE(markedWords(), accept ? QStringList{"sunset"} : QStringList{"ab"});
        restart();
        QCOMPARE(window->spellLanguage(), expected);
        const QString ini = fileText(settingsPath());
        // After Cancel the key stays away altogether: the first language is in use as the default,
        // and a default is not stored as a choice.
        QCOMPARE(ini.contains(QStringLiteral("SpellLanguage=") + OtherLanguage), accept);
        if (accept)
            QVERIFY(ini.indexOf(QStringLiteral("SpellLanguage=")) > ini.indexOf(QStringLiteral("Spelling=1")));
    }

    void thePopupOnAMarkedWordOffersItsSuggestionsFirst()
    {
        showPage(Paragraph);
        // Three characters into the word, well inside it.
        const int at = int(Paragraph.indexOf(QStringLiteral("paragrap"))) + 3;
        QStringList plain;
        // The pop-up with spelling off serves as the pattern: with spelling on it may add items in
        // front but has to leave these as they are.
        popupAt(at, false, plain);
        QStringList captions;
        popupAt(at, true, captions);
        const QStringList suggestions = marks().suggestions(QStringLiteral("paragrap"));
        QVERIFY(suggestions.contains(QStringLiteral("paragraph")));
        // Up to seven suggestions, so the usual items stay within reach.
        QVERIFY(suggestions.size() <= 7);
        QCOMPARE(captions.mid(0, suggestions.size()), suggestions);
        QCOMPARE(captions.mid(suggestions.size()),
                 QStringList({"&Add to Dictionary", "&Ignore", "-"}) + plain);
        // Closed, the pop-up is as it was.
        QCOMPARE(captionsOf(window->PopHTML), plain);
    }

    // Shift+F10 opens the pop-up at the caret: its word's suggestions come first.
    void theKeyboardOpensThePopupOfTheCaretsWord()
    {
        showPage(Paragraph);
        window->HTML_WINDOW->setFocus();
        QTRY_VERIFY(window->HTML_WINDOW->hasFocus());
        // No pointer is involved here, so the word can come only from the caret, which is put
        // inside "sunsett".
        text().setCaret(int(Paragraph.indexOf(QStringLiteral("sunsett"))) + 3);
        QTest::keyClick(window->HTML_WINDOW, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(window->PopHTML->isVisible());
        QVERIFY(popupItem(QStringLiteral("sunset")));
        QVERIFY(popupItem(QStringLiteral("&Ignore")));
    }

    void thePopupElsewhereIsAsBefore_data()
    {
        QTest::addColumn<QString>("at");
        QTest::newRow("a correct word") << "user";
        QTest::newRow("a tag name") << "img";
        QTest::newRow("a file name") << "pic.png";
    }
    void thePopupElsewhereIsAsBefore()
    {
        QFETCH(QString, at);
        showPage(Paragraph);
        // The caret on a misspelt word changes nothing either.
        text().setCaret(int(Paragraph.indexOf(QStringLiteral("sunsett"))) + 2);
        // One character into the place to click. indexOf() finds "pic.png" in the src attribute,
        // not the "pic" of "picture", as it looks for the whole string.
        const int position = int(Paragraph.indexOf(at)) + 1;
        QStringList plain;
        popupAt(position, false, plain);
        QStringList captions;
        popupAt(position, true, captions);
        QCOMPARE(captions, plain);
    }

    void aSuggestionReplacesTheWordInOneUndoStep()
    {
        showPage(Paragraph);
        // Cleared, so that the flag found set below comes from the replacement and not from
        // loading the page.
        text().setModifyFlag(false);
        rightClickAt(int(Paragraph.indexOf(QStringLiteral("mispelt"))) + 2);
        choose(popupItem(QStringLiteral("misspelt")));
        QString corrected = Paragraph;
        corrected.replace(QStringLiteral("mispelt"), QStringLiteral("misspelt"));
        QCOMPARE(text().text(), corrected);
        QVERIFY(text().ModifyFlag());
        QCOMPARE(markedWords(), (QStringList{"paragrap", "sunsett"}));
        // A single undo() has to bring the old word back; removing and inserting as two steps
        // would leave the text without either word.
        text().undo();
        QCOMPARE(text().text(), Paragraph);
    }

    void aWordCorrectedAndOneAddedStayUnmarkedAfterARestart()
    {
        showPage(Paragraph);
        rightClickAt(int(Paragraph.indexOf(QStringLiteral("paragrap"))) + 2);
        choose(popupItem(QStringLiteral("paragraph")));
        // The position is still counted in the old text. The correction before it made the text
        // one character longer, so this lands on the second letter of "mispelt" instead of the
        // third, still inside the word.
        rightClickAt(int(Paragraph.indexOf(QStringLiteral("mispelt"))) + 2);
        // init() does not empty the personal list, and Qt Test runs the functions in the order
        // they are declared. Tests that expect "mispelt" to be marked therefore stand before this
        // one.
        choose(popupItem(QStringLiteral("&Add to Dictionary")));
        QCOMPARE(markedWords(), QStringList{"sunsett"});
        const QString page = text().text();
        restart();
        // The new window has none of the old one's memory, so an unmarked "mispelt" has to come
        // from the stored list.
        showPage(page);
        QCOMPARE(markedWords(), QStringList{"sunsett"});
        QVERIFY(dictionary.personalList().contains(QStringLiteral("mispelt")));
    }

    void anIgnoredWordLosesItsMarks()
    {
        const QString page = Paragraph + QStringLiteral("\r\n<p>sunsett</p>");
        showPage(page);
        // The word stands twice, in the alt text and in the second paragraph. It is ignored at the
        // last place, and both marks have to go.
        rightClickAt(int(page.lastIndexOf(QStringLiteral("sunsett"))) + 2);
        choose(popupItem(QStringLiteral("&Ignore")));
        QVERIFY(!markedWords().contains(QStringLiteral("sunsett")));
        // Ignoring is not adding: the word does not reach the personal list.
        QVERIFY(!dictionary.personalList().contains(QStringLiteral("sunsett")));
    }

    void withoutDictionaryTheItemsAreDisabledAndSayWhatToInstall()
    {
        // init() has already opened a window with the dictionaries, so that one goes first and a
        // new one is opened under the changed variable.
        window.reset();
        QFile::remove(settingsPath());
        const QByteArray languages = qgetenv("KIVO_SPELL_LANGUAGES");
        qputenv("KIVO_SPELL_LANGUAGES", "");
        openWindow();
        // Put back as soon as the window is up. This window stays without a dictionary, while the
        // one opened at the end finds them again.
        qputenv("KIVO_SPELL_LANGUAGES", languages);
        QVERIFY(optionsMenu(*window)->toolTipsVisible());
        for (QAction *item : {window->MNU_Spelling, window->MNU_SpellLanguage}) {
            QVERIFY(!item->isEnabled());
            QCOMPARE(item->toolTip(), TFM_MainForm::NoDictionaryHint);
            QCOMPARE(item->statusTip(), TFM_MainForm::NoDictionaryHint);
        }
        QVERIFY(TFM_MainForm::NoDictionaryHint.contains(QStringLiteral("hunspell-en-us")));
        // The pointer on the item shows the hint in the status text, and
        // off it the text comes back.
        window->setStatusText(QStringLiteral("Line 1/1"));
        window->MNU_Spelling->showStatusText(window->menuBar());
        QCOMPARE(window->statusText(), TFM_MainForm::NoDictionaryHint);
        QStatusTipEvent away{QString()};
        QApplication::sendEvent(window->menuBar(), &away);
        QCOMPARE(window->statusText(), QStringLiteral("Line 1/1"));
        QVERIFY(!window->MNU_Spelling->isChecked());
        QVERIFY(text().setText(Paragraph));
        QVERIFY(markedWords().isEmpty());
        const int at = int(Paragraph.indexOf(QStringLiteral("sunsett"))) + 2;
        QStringList plain;
        popupAt(at, false, plain);
        // Even switched on behind the menu's back, nothing is marked.
        QStringList captions;
        popupAt(at, true, captions);
        QCOMPARE(captions, plain);
        QVERIFY(markedWords().isEmpty());
        // popupAt() left spelling switched on in the editor; it goes back off before the settings
        // are saved.
        window->HTML_WINDOW->setSpelling(false);
        // The file keeps saying nothing of it: with a dictionary installed
        // later, spelling is on.
        QVERIFY(window->SaveSettings());
        // Storing a 0 here would keep spelling off for good, although the user never chose that.
        QVERIFY(!fileText(settingsPath()).contains(QStringLiteral("Spelling=")));
        window.reset();
        openWindow();
        QVERIFY(window->MNU_Spelling->isChecked());
    }
};

QTEST_MAIN(TestSpelling)
#include "tst_spelling.moc"
