/*
 * Drives FileCommands through New, Open, Save, Save As, Insert File, Save Selection, the
 * recent-files menu and Print, with real files in a temporary folder and scripted answers in place
 * of dialogs. init gives each data row its own folder, window, control and prompts, and hands
 * FileCommands a host whose callbacks record captions, statuses and page switches. A test sets up
 * a document, queues its answers, calls a command, and then compares the disk, the control, the
 * records and the messages. The print tests read the PDF back with pdftotext, pdffonts and
 * pdftoppm, so they need these programs.
 */
#include "FileCommands.h"
#include "FileSizeLimit.h"
#include "HtmlEdit.h"
#include "HtmlHighlighter.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace kivo;
using kivo::test::FileSizeLimit;

// Declared at global scope, ahead of the class, so that a type can serve as a data column:
// addColumn and QFETCH go through Qt's meta-type system.
Q_DECLARE_METATYPE(kivo::Answer)
Q_DECLARE_METATYPE(std::optional<kivo::Answer>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QFont>)

namespace {

// The whole caption of an untitled document; a titled one adds " - " and the full path. The host
// passes the same string to FileCommands as baseTitle.
const QString BaseTitle = QStringLiteral("KivoPro32");
const QString SaveQuestion = QStringLiteral("Save changes to HTML file?");

QByteArray bytesOf(const QString &path)
{
    return test::readBytes(path);
}

// The entries of one folder, sorted; shows a stray temporary file.
QStringList entriesOf(const QString &folder)
{
    // Without the Hidden flag QDir leaves out dot files, and a temporary file with such a name
    // would go unseen.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}


// The printed text, one entry per printed line, blanks at the line ends and
// empty lines removed.
QStringList printedLines(const QString &pdf)
{
    QProcess process;
    // The final "-" sends the text to standard output, and -layout keeps words that share a line
    // on the page on one line.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // waitForFinished is also false when the program could not be started or took over 30 seconds.
    // The marker makes the caller's comparison fail and name the cause; an empty list would pass
    // where no lines are expected.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {QStringLiteral("<pdftotext failed>")};
    QStringList lines;
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends each page with a form feed, which would otherwise stick to the first line of
    // the next page.
    for (QString line : text.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

// Uses CR LF, as the control's text does, and puts none behind the last line; callers that need a
// final break add it.
QString crLfLines(const QStringList &lines)
{
    return lines.join(QLatin1String("\r\n"));
}

enum class Failure { MissingFolder, TargetIsFolder, DiskFull };

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template and has to be
// at global scope.
Q_DECLARE_METATYPE(Failure)

class TestFileCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Holds the documents only. KIVO.INI and NORMAL.TXT lie beside it in home, so entriesOf(docs)
    // lists just the fixtures and what the commands wrote.
    QString docs;
    // Some tests move the working folder into home; cleanup returns here.
    QString startDir;
    std::unique_ptr<QWidget> window;
    // A child of window, like viewer and fileMenu, and deleted with it, so the pointer is stale
    // between cleanup and the next init.
    HtmlEdit *edit = nullptr;
    QLineEdit *viewer = nullptr;   // stands in for the preview, which can hold the focus
    QMenu *fileMenu = nullptr;
    std::unique_ptr<TextControl> control;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<FileCommands> files;

    QStringList captions;
    QStringList statuses;
    int documentPageShown = 0;
    QStringList openedFiles;   // documentOpened, which starts the preview at the top
    // Entries in the File menu before any history: five commands, a separator and Exit, so 7.
    // History items start at this index.
    int baseItems = 0;

    QString settingsFile() const { return home->filePath(QStringLiteral("KIVO.INI")); }

    QString docPath(const QString &name) const { return docs + QLatin1Char('/') + name; }

    // Makes parent folders as needed, so a name may hold a path such as site/pages/recent.htm. The
    // local QFile closes on return, so the command under test can open the file at once. A fixture
    // that cannot be written ends the whole run.
    QString writeDoc(const QString &name, const QByteArray &bytes) const
    {
        const QString path = docPath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the fixture %s", qPrintable(path));
        return path;
    }

    // Opens a fixture file as the user's document, without changes.
    QString openDoc(const QString &name, const QByteArray &bytes)
    {
        const QString path = writeDoc(name, bytes);
        // QFAIL contains a plain return and does not fit a method that returns a string. qFail
        // only records the failure, so the path is still returned and the test goes on.
        if (files->OpenDocument(path) != FileCommands::OpenResult::Opened)
            QTest::qFail(qPrintable(QStringLiteral("cannot open the fixture ") + path), __FILE__, __LINE__);
        return path;
    }

    // Types at the end of the document, which sets UnsavedChanges.
    void typeAtEnd(const QString &text)
    {
        // ReplaceSelection inserts at the caret when nothing is selected. After a final line break
        // the text starts a new line, and no break is added behind it.
        control->setCaret(control->textLength());
        control->ReplaceSelection(text);
    }

    // A separator is given as "-". An empty list means that the menu has no history part at all,
    // not even its separator.
    QStringList historyItemCaptions() const
    {
        QStringList result;
        const QList<QAction *> items = fileMenu->actions();
        for (qsizetype i = baseItems; i < items.size(); ++i)
            result << (items.at(i)->isSeparator() ? QStringLiteral("-") : items.at(i)->text());
        return result;
    }

    // The caption must match the whole item text, with the "&1 " in front and each "&" of the path
    // doubled. Returns null when no item matches, so callers check before they trigger it.
    QAction *historyItem(const QString &caption) const
    {
        const QList<QAction *> items = fileMenu->actions();
        for (qsizetype i = baseItems; i < items.size(); ++i) {
            if (items.at(i)->text() == caption)
                return items.at(i);
        }
        return nullptr;
    }

    // The [History] section as KIVO.INI holds it: its key=value lines, in file order.
    QStringList storedHistory() const
    {
        QStringList lines;
        bool inHistory = false;
        for (const QByteArray &line : bytesOf(settingsFile()).split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            // Each header switches the flag, on for [History] and off for another section, and is
            // not collected itself. An H0 under [Other] is therefore left out, as are lines in
            // front of the first header.
            if (text.startsWith(QLatin1Char('[')))
                inHistory = text.compare(QLatin1String("[History]"), Qt::CaseInsensitive) == 0;
            else if (inHistory && !text.isEmpty())
                lines << text;
        }
        return lines;
    }

    // Only a widget in the active window has the focus; without this, setFocus would leave
    // hasFocus false.
    void activateWindow()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
    }

private slots:
    void initTestCase()
    {
        startDir = QDir::currentPath();
    }

    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        // From here on KIVO_HOME names the fresh folder, where newDocument puts its NORMAL.TXT.
        // encodeName gives the path as the bytes the file system uses.
        qputenv("KIVO_HOME", QFile::encodeName(home->path()));
        docs = home->filePath(QStringLiteral("docs"));
        QVERIFY(QDir().mkpath(docs));

        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        viewer = new QLineEdit(window.get());
        edit = new HtmlEdit(window.get());
        layout->addWidget(viewer);
        layout->addWidget(edit);
        control = std::make_unique<TextControl>(edit);
        prompts = std::make_unique<test::ScriptedPrompts>();

        fileMenu = new QMenu(QStringLiteral("&File"), window.get());
        for (const char *caption : {"&New", "&Open", "&Save", "Save &As", "&Insert File"})
            fileMenu->addAction(QString::fromLatin1(caption));
        fileMenu->addSeparator();
        fileMenu->addAction(QStringLiteral("E&xit"));
        // Counted before FileCommands gets the menu. The check of FileMenuBaseCount below holds
        // both sides to the same number; historyItem would search the wrong range if they
        // differed.
        baseItems = int(fileMenu->actions().size());

        captions.clear();
        statuses.clear();
        documentPageShown = 0;
        openedFiles.clear();
        // The host is how FileCommands reaches the window around it. The lambdas capture the
        // fixture, which outlives files, so they stay valid until cleanup.
        FileCommandsHost host;
        host.settingsFile = settingsFile();
        host.baseTitle = [] { return BaseTitle; };
        host.setCaption = [this](const QString &caption) { captions << caption; };
        host.showDocumentPage = [this] { ++documentPageShown; };
        host.setStatus = [this](const QString &text) { statuses << text; };
        files = std::make_unique<FileCommands>(*control, *prompts, fileMenu, std::move(host));
        // Edits in the control reach FileCommands through this connection, which Qt drops by
        // itself when either object is deleted.
        connect(control.get(), &TextControl::changed, files.get(), &FileCommands::HTML_WINDOWChange);
        connect(files.get(), &FileCommands::documentOpened, this,
                [this](const QString &file) { openedFiles << file; });
        // Gives an empty untitled document, as no NORMAL.TXT exists yet, and a menu without
        // history items. The lists are cleared again afterwards, because these calls already
        // report through the host.
        files->NewDocument();
        files->recentFiles().start();
        QCOMPARE(files->recentFiles().FileMenuBaseCount(), baseItems);
        captions.clear();
        statuses.clear();
        documentPageShown = 0;
    }

    void cleanup()
    {
        prompts->verifyNoUnexpectedMessages();
        // files was built on control, prompts and fileMenu, and control on edit. Users go before
        // what they use, and the window with its widgets goes last.
        files.reset();
        control.reset();
        prompts.reset();
        window.reset();
        // Leaves home before it is deleted, so that the next test does not run in a folder that is
        // gone.
        QDir::setCurrent(startDir);
        qunsetenv("KIVO_HOME");
        home.reset();
    }

    // What a listener of the signals alone knows of the document's file is
    // what CurrentFile says, through open, save as, save and new.
    void theSignalsTellWhichFileTheDocumentIs()
    {
        // Serves as the context object of the connections below. They end when it goes out of
        // scope at the end of the test, so the lambdas, which refer to local variables, are not
        // called during cleanup.
        QObject listener;
        QStringList heard;
        connect(files.get(), &FileCommands::documentOpened, &listener,
                [&](const QString &file) { heard << QStringLiteral("opened ") + file; });
        connect(files.get(), &FileCommands::documentSaved, &listener,
                [&](const QString &file) { heard << QStringLiteral("saved ") + file; });
        connect(files.get(), &FileCommands::documentClosed, &listener,
                [&] { heard << QStringLiteral("closed"); });
        const QString first = openDoc(QStringLiteral("first.htm"), "<P>first</P>\r\n");
        QCOMPARE(heard, QStringList{QStringLiteral("opened ") + first});
        const QString second = docPath(QStringLiteral("second.htm"));
        prompts->saveAnswers.enqueue(second);
        files->SaveAsClick();
        QCOMPARE(files->CurrentFile(), second);
        typeAtEnd(QStringLiteral("<P>more</P>"));
        files->BT_SaveClick();
        files->BT_NEWClick();
        QVERIFY(files->CurrentFile().isEmpty());
        // "saved" comes twice with the same name: Save As moves the document to second.htm, and
        // the later Save writes there again. A listener that keeps the last name heard and forgets
        // it at "closed" agrees with CurrentFile.
        QCOMPARE(heard, QStringList({QStringLiteral("opened ") + first, QStringLiteral("saved ") + second,
                                     QStringLiteral("saved ") + second, QStringLiteral("closed")}));
    }

    // ConfirmSave

    void confirmSave_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<std::optional<Answer>>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("savedToFile");
        QTest::addColumn<bool>("unsavedAfter");
        QTest::newRow("no changes: true without asking") << false << std::optional<Answer>() << true << false << false;
        QTest::newRow("Yes saves the titled document") << true << std::optional(Answer::Yes) << true << true << false;
        // The result lets the caller go on, yet the flag stays set because nothing was saved. A
        // caller has to go by the result, not by UnsavedChanges.
        QTest::newRow("No lets the changes go") << true << std::optional(Answer::No) << true << false << true;
        QTest::newRow("Cancel keeps the document") << true << std::optional(Answer::Cancel) << false << false << true;
    }

    void confirmSave()
    {
        QFETCH(bool, changed);
        QFETCH(std::optional<Answer>, answer);
        QFETCH(bool, result);
        QFETCH(bool, savedToFile);
        QFETCH(bool, unsavedAfter);

        const QByteArray old = "<P>old</P>\r\n";
        const QString path = openDoc(QStringLiteral("page.htm"), old);
        if (changed)
            typeAtEnd(QStringLiteral("<P>new</P>"));
        if (answer)
            prompts->answers.enqueue(*answer);
        // Opening the fixture may have shown the page already. ConfirmSave itself must show it
        // exactly once, even in the row where it asks nothing.
        documentPageShown = 0;

        QCOMPARE(files->ConfirmSave(), result);
        QCOMPARE(documentPageShown, 1);
        if (changed) {
            QCOMPARE(prompts->messages().size(), 1);
            QCOMPARE(prompts->messages().at(0).text, SaveQuestion);
            QCOMPARE(prompts->messages().at(0).kind, MessageKind::Confirmation);
            QCOMPARE(prompts->messages().at(0).buttons, Buttons::YesNoCancel);
        } else {
            QVERIFY(prompts->messages().isEmpty());
        }
        QCOMPARE(bytesOf(path), savedToFile ? QByteArray("<P>old</P>\r\n<P>new</P>") : old);
        QCOMPARE(files->UnsavedChanges(), unsavedAfter);
        QVERIFY(prompts->saveDialogs.isEmpty());
    }

    void confirmSaveYesOnUntitled_data()
    {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<bool>("result");
        QTest::newRow("save dialog cancelled: false, changes kept") << std::optional<QString>() << false;
        QTest::newRow("name chosen: saved, true") << std::optional(QStringLiteral("untitled.htm")) << true;
    }

    void confirmSaveYesOnUntitled()
    {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(bool, result);
        // The document is untitled, so Yes leads to the save dialog, and ConfirmSave returns that
        // dialog's outcome. Cancelling there counts like Cancel at the question: the result is
        // false and the caller must keep the text.
        typeAtEnd(QStringLiteral("<H1>Draft</H1>"));
        prompts->answers.enqueue(Answer::Yes);
        const std::optional<QString> target = chosen ? std::optional(docPath(*chosen)) : std::nullopt;
        prompts->saveAnswers.enqueue(target);

        QCOMPARE(files->ConfirmSave(), result);
        QCOMPARE(documentPageShown, 1);
        QCOMPARE(prompts->messageTexts(), QStringList({SaveQuestion}));
        QCOMPARE(prompts->saveDialogs.size(), 1);
        QCOMPARE(files->UnsavedChanges(), !result);
        if (target) {
            QCOMPARE(bytesOf(*target), QByteArray("<H1>Draft</H1>"));
            QCOMPARE(files->CurrentFile(), *target);
            QCOMPARE(captions, QStringList({BaseTitle + QStringLiteral(" - ") + *target}));
        } else {
            QVERIFY(files->CurrentFile().isEmpty());
            QVERIFY(captions.isEmpty());
            QVERIFY(entriesOf(docs).isEmpty());
        }
    }

    // New

    void newDocument_data()
    {
        QTest::addColumn<QByteArray>("normalTxt");   // null: no template
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QStringList eight;
        for (int i = 0; i < 8; ++i)
            eight << QStringLiteral("line %1").arg(i);
        const QString eightText = crLfLines(eight) + QStringLiteral("\r\n");
        QTest::newRow("no template: empty document") << QByteArray() << QString() << 0;
        QTest::newRow("eight lines: caret at the start of line 5")
            << eightText.toUtf8() << eightText << 5 * 8;
        QTest::newRow("eight lines with LF breaks: caret at the start of line 5")
            << QString(eightText).replace(QLatin1String("\r\n"), QLatin1String("\n")).toUtf8() << eightText << 5 * 8;
        QTest::newRow("three lines: caret at the start")
            << QByteArray("<HTML>\r\n<BODY>\r\n</HTML>\r\n") << QStringLiteral("<HTML>\r\n<BODY>\r\n</HTML>\r\n") << 0;
    }

    void newDocument()
    {
        QFETCH(QByteArray, normalTxt);
        QFETCH(QString, text);
        QFETCH(int, caret);
        // Tests for null and not for empty: an empty array would still create an empty NORMAL.TXT.
        if (!normalTxt.isNull()) {
            QFile normal(home->filePath(QStringLiteral("NORMAL.TXT")));
            QVERIFY(normal.open(QIODevice::WriteOnly));
            QCOMPARE(normal.write(normalTxt), normalTxt.size());
        }
        // Gives New a name, a text and a caret to replace. The document is unchanged, so no save
        // question comes up and no answer is queued.
        openDoc(QStringLiteral("before.htm"), "<P>before</P>\r\n");
        control->setCaret(3);
        captions.clear();
        statuses.clear();
        documentPageShown = 0;

        files->BT_NEWClick();

        QCOMPARE(control->text(), text);
        QCOMPARE(control->SelectionStart(), caret);
        QCOMPARE(control->SelectionLength(), 0);
        QVERIFY(files->CurrentFile().isEmpty());
        QCOMPARE(captions, QStringList({BaseTitle}));
        // value returns an empty string for an index out of range, so a run without any status
        // fails the comparison and does not stop on an assertion.
        QCOMPARE(statuses.value(statuses.size() - 1), QStringLiteral(" "));
        QVERIFY(!files->UnsavedChanges());
        // Once by the unsaved-changes guard, once by the new document itself.
        QCOMPARE(documentPageShown, 2);
        QVERIFY(prompts->messages().isEmpty());
    }

    // Open

    void openDialogFilterAndCarriedFileName()
    {
        // What Insert File left in the shared dialog stays for Open.
        const QString inserted = writeDoc(QStringLiteral("part.txt"), "<B>part</B>\r\n");
        prompts->openAnswers.enqueue(inserted);
        files->MNU_InsertClick();
        prompts->openAnswers.enqueue(std::nullopt);
        const QString textBefore = control->text();

        files->BT_LOADHTMLClick();

        QCOMPARE(prompts->openDialogs.size(), 2);
        const FileDialogState &open = prompts->openDialogs.at(1);
        QCOMPARE(open.filter, QStringLiteral("HTML files|*.HTM;*.HTML;*.HTX|TXT files|*.TXT|INI files|*.INI|"
                                             "Perl Script|*.pl|All files|*.*"));
        QCOMPARE(open.fileName, inserted);
        QCOMPARE(open.defaultExt, QStringLiteral("*.TXT"));
        // Cancel opens nothing.
        QCOMPARE(control->text(), textBefore);
        QVERIFY(files->CurrentFile().isEmpty());
        QVERIFY(captions.isEmpty());
    }

    void openSetsTheDocumentState()
    {
        const QByteArray bytes = "<HTML>\r\n<P>opened</P>\r\n</HTML>\r\n";
        const QString path = writeDoc(QStringLiteral("opened.htm"), bytes);
        typeAtEnd(QStringLiteral("discard me"));
        // No makes ConfirmSave return true, so the open goes on and the typed text is dropped.
        prompts->answers.enqueue(Answer::No);
        // Chosen by a relative name: CurrentFile still names the file absolutely.
        QVERIFY(QDir::setCurrent(docs));
        prompts->openAnswers.enqueue(QStringLiteral("opened.htm"));
        activateWindow();
        // Starts the focus on the viewer, so that the last check can show Open moving it to the
        // text control. Insert File, in contrast, leaves it alone.
        viewer->setFocus();

        files->BT_LOADHTMLClick();

        QCOMPARE(control->text(), QString::fromUtf8(bytes));
        QCOMPARE(files->CurrentFile(), path);
        QVERIFY(QFileInfo(files->CurrentFile()).isAbsolute());
        QCOMPARE(captions, QStringList({QStringLiteral("KivoPro32 - ") + path}));
        QCOMPARE(statuses.value(statuses.size() - 1), QStringLiteral(" "));
        QCOMPARE(openedFiles, QStringList{path});
        QVERIFY(!files->UnsavedChanges());
        QCOMPARE(documentPageShown, 1);
        QCOMPARE(prompts->messageTexts(), QStringList({SaveQuestion}));
        QVERIFY(control->hasFocus());
    }

    void openMissingFileChangesNothing()
    {
        const QString before = openDoc(QStringLiteral("kept.htm"), "<P>kept</P>\r\n");
        typeAtEnd(QStringLiteral("<P>edit</P>"));
        const QString text = control->text();
        // A failed open has to leave the text, the history and the settings file as they are. The
        // edit survives even though the save question is answered No: the old text goes only when
        // there is a new one to take its place.
        const QStringList history = files->recentFiles().HistoryList();
        const QByteArray ini = bytesOf(settingsFile());
        captions.clear();
        openedFiles.clear();
        const QString missing = docPath(QStringLiteral("missing.htm"));
        prompts->answers.enqueue(Answer::No);
        prompts->openAnswers.enqueue(missing);

        files->BT_LOADHTMLClick();

        QCOMPARE(prompts->messageTexts(), QStringList({SaveQuestion, QStringLiteral("Cannot open file ") + missing
                                                                   + QStringLiteral("\nNo such file or directory")}));
        QCOMPARE(prompts->messages().at(1).kind, MessageKind::Error);
        QCOMPARE(control->text(), text);
        QCOMPARE(files->CurrentFile(), before);
        QVERIFY(captions.isEmpty());
        QCOMPARE(files->recentFiles().HistoryList(), history);
        QCOMPARE(bytesOf(settingsFile()), ini);
        QVERIFY(openedFiles.isEmpty());
    }

    void openCancelledAtTheSaveQuestion()
    {
        const QString before = openDoc(QStringLiteral("current.htm"), "<P>current</P>\r\n");
        typeAtEnd(QStringLiteral("<P>unsaved</P>"));
        const QString text = control->text();
        const QString other = writeDoc(QStringLiteral("other.htm"), "<P>other</P>\r\n");
        captions.clear();
        documentPageShown = 0;
        prompts->openAnswers.enqueue(other);
        // Cancel makes ConfirmSave return false, so other.htm, though already chosen in the
        // dialog, neither replaces the text nor enters the history.
        prompts->answers.enqueue(Answer::Cancel);

        files->BT_LOADHTMLClick();

        QCOMPARE(documentPageShown, 1);
        QCOMPARE(prompts->messageTexts(), QStringList({SaveQuestion}));
        QCOMPARE(control->text(), text);
        QCOMPARE(files->CurrentFile(), before);
        QVERIFY(files->UnsavedChanges());
        QVERIFY(captions.isEmpty());
        QVERIFY(!files->recentFiles().HistoryList().contains(other));
    }

    void longFileNameIsKeptWhole()
    {
        // The file name alone has 40 * 4 + 4 = 164 characters, below the 255 that common file
        // systems allow. It has to come through the dialog, the caption and the save uncut.
        const QString name = QStringLiteral("a-rather-long-folder-name-for-the-site/")
            + QStringLiteral("page").repeated(40) + QStringLiteral(".htm");
        const QString path = writeDoc(name, "<P>long</P>\r\n");
        QVERIFY(path.size() > 155);
        prompts->openAnswers.enqueue(path);
        files->BT_LOADHTMLClick();
        QCOMPARE(files->CurrentFile(), path);
        QCOMPARE(captions.value(captions.size() - 1), BaseTitle + QStringLiteral(" - ") + path);

        typeAtEnd(QStringLiteral("<P>more</P>"));
        files->BT_SaveClick();

        QCOMPARE(bytesOf(path), QByteArray("<P>long</P>\r\n<P>more</P>"));
        // One entry in the folder means that the save neither wrote to a shortened name nor left a
        // temporary file.
        QCOMPARE(entriesOf(QFileInfo(path).absolutePath()), QStringList({QFileInfo(path).fileName()}));
        QVERIFY(!files->UnsavedChanges());
        QVERIFY(prompts->saveDialogs.isEmpty());
    }

    // Save

    void saveTitledWritesTheFile_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("CR LF file") << QByteArray("<P>one</P>\r\n<P>two</P>\r\n")
                                    << QByteArray("<P>one</P>\r\n<P>two</P>\r\n<P>three</P>");
        // The control holds CR LF, so Save turns the breaks back into the kind the file was read
        // with. The typed last line has no break and gets none.
        QTest::newRow("LF file keeps LF") << QByteArray("<P>one</P>\n<P>two</P>\n")
                                          << QByteArray("<P>one</P>\n<P>two</P>\n<P>three</P>");
        // The literal is split because a hexadecimal escape takes in every hex digit that follows,
        // so \xa0 directly before b would be read as one number. c2 a0 is U+00A0 in UTF-8 and must
        // not come back as an ordinary blank.
        QTest::newRow("non-breaking space survives") << QByteArray("<P>a\xc2\xa0" "b</P>\r\n")
                                                     << QByteArray("<P>a\xc2\xa0" "b</P>\r\n<P>three</P>");
    }

    void saveTitledWritesTheFile()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, saved);
        const QString path = openDoc(QStringLiteral("titled.htm"), original);
        typeAtEnd(QStringLiteral("<P>three</P>"));
        QVERIFY(files->UnsavedChanges());

        files->BT_SaveClick();

        QCOMPARE(bytesOf(path), saved);
        QVERIFY(!files->UnsavedChanges());
        QCOMPARE(files->CurrentFile(), path);
        QVERIFY(prompts->saveDialogs.isEmpty());
        QVERIFY(prompts->messages().isEmpty());
    }

    void saveUntitledRunsTheSaveDialog()
    {
        typeAtEnd(QStringLiteral("<P>fresh</P>"));
        const QString target = docPath(QStringLiteral("fresh.htm"));
        prompts->saveAnswers.enqueue(target);

        files->BT_SaveClick();

        QCOMPARE(prompts->saveDialogs.size(), 1);
        QCOMPARE(prompts->saveDialogs.at(0).filter, QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*"));
        QVERIFY(prompts->saveDialogs.at(0).defaultExt.isEmpty());
        QCOMPARE(bytesOf(target), QByteArray("<P>fresh</P>"));
        QCOMPARE(files->CurrentFile(), target);
        QCOMPARE(captions, QStringList({BaseTitle + QStringLiteral(" - ") + target}));
        QVERIFY(!files->UnsavedChanges());
    }

    void saveUntitledCancelled()
    {
        typeAtEnd(QStringLiteral("<P>fresh</P>"));
        prompts->saveAnswers.enqueue(std::nullopt);
        files->BT_SaveClick();
        QCOMPARE(prompts->saveDialogs.size(), 1);
        QVERIFY(files->UnsavedChanges());
        QVERIFY(files->CurrentFile().isEmpty());
        QVERIFY(captions.isEmpty());
        QVERIFY(entriesOf(docs).isEmpty());
    }

    void saveFailure_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("Save As into a missing folder") << Failure::MissingFolder;
        QTest::newRow("Save As onto a folder") << Failure::TargetIsFolder;
        QTest::newRow("Save over the old file when the disk fills") << Failure::DiskFull;
    }

    void saveFailure()
    {
        QFETCH(Failure, failure);
        const QByteArray old = "<P>old</P>\r\n";
        const QString current = openDoc(QStringLiteral("current.htm"), old);
        QVERIFY(QDir(docs).mkdir(QStringLiteral("folder")));
        // Larger than the disk allows below.
        typeAtEnd(QStringLiteral("<P>%1</P>\r\n").arg(QStringLiteral("x").repeated(60)).repeated(300));
        // Taken once the fixtures are in place, so that a later difference, such as a leftover
        // temporary file, comes from the failed save.
        const QStringList entriesBefore = entriesOf(docs);
        const QStringList history = files->recentFiles().HistoryList();
        captions.clear();

        QString target;
        switch (failure) {
        case Failure::MissingFolder:
            // docPath only puts the name together. Save As has to report the absent folder, not
            // create it.
            target = docPath(QStringLiteral("missing/new.htm"));
            prompts->saveAnswers.enqueue(target);
            files->SaveAsClick();
            break;
        case Failure::TargetIsFolder:
            target = docPath(QStringLiteral("folder"));
            prompts->saveAnswers.enqueue(target);
            prompts->answers.enqueue(Answer::Yes);   // "... already exists, replace it?"
            files->SaveAsClick();
            break;
        case Failure::DiskFull: {
            target = current;
            // The typed text is 300 lines of 69 characters, 20700 in all, so the write breaks off
            // part-way. The limit object lives only inside this block, ahead of the checks below,
            // and active() makes sure that the limit is what causes the failure.
            const FileSizeLimit limit(4096);
            QVERIFY(limit.active());
            files->BT_SaveClick();
            break;
        }
        }

        // The folder case has two messages, the question to replace and then the error, while the
        // others have only the error. The checks therefore look at the last one.
        const QStringList texts = prompts->messageTexts();
        QVERIFY(!texts.isEmpty());
        // The system's reason follows on a line of its own.
        QVERIFY2(texts.constLast().startsWith(QStringLiteral("Cannot create file ") + target + QLatin1Char('\n')),
                 qPrintable(texts.constLast()));
        QVERIFY(texts.constLast().section(QLatin1Char('\n'), 1).size() > 0);
        QCOMPARE(prompts->messages().constLast().kind, MessageKind::Error);
        QCOMPARE(files->CurrentFile(), current);
        QVERIFY(files->UnsavedChanges());
        // Holds for the save over current.htm too: a write that fails must not have cut the old
        // file first. With name and flag also unchanged, the user can still save the text
        // elsewhere.
        QCOMPARE(bytesOf(current), old);
        QCOMPARE(entriesOf(docs), entriesBefore);
        QVERIFY(QFileInfo(docPath(QStringLiteral("folder"))).isDir());
        QVERIFY(captions.isEmpty());
        QCOMPARE(files->recentFiles().HistoryList(), history);
    }

    // Save As

    void saveAsOntoAnExistingFile_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("No writes nothing") << Answer::No << false;
        QTest::newRow("Yes replaces the file") << Answer::Yes << true;
    }

    void saveAsOntoAnExistingFile()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, replaced);
        const QString current = openDoc(QStringLiteral("current.htm"), "<P>current</P>\r\n");
        const QString existing = writeDoc(QStringLiteral("existing.htm"), "<P>existing</P>\r\n");
        typeAtEnd(QStringLiteral("<P>edited</P>"));
        const QStringList historyBefore = files->recentFiles().HistoryList();
        captions.clear();
        prompts->saveAnswers.enqueue(existing);
        prompts->answers.enqueue(answer);

        files->SaveAsClick();

        QCOMPARE(prompts->messages().size(), 1);
        QCOMPARE(prompts->messages().at(0).text,
                 existing + QStringLiteral(" - this file already exists, do you want to replace it?"));
        QCOMPARE(prompts->messages().at(0).kind, MessageKind::Warning);
        QCOMPARE(prompts->messages().at(0).buttons, Buttons::YesNo);
        if (replaced) {
            QCOMPARE(bytesOf(existing), QByteArray("<P>current</P>\r\n<P>edited</P>"));
            QCOMPARE(files->CurrentFile(), existing);
            QCOMPARE(captions, QStringList({BaseTitle + QStringLiteral(" - ") + existing}));
            QVERIFY(!files->UnsavedChanges());
            // The new name goes to the front and the former one moves down. The file current.htm
            // keeps its bytes in both rows, as Save As writes only to the new name.
            QCOMPARE(files->recentFiles().HistoryList(), QStringList({existing, current}));
        } else {
            QCOMPARE(bytesOf(existing), QByteArray("<P>existing</P>\r\n"));
            QCOMPARE(files->CurrentFile(), current);
            QVERIFY(captions.isEmpty());
            QVERIFY(files->UnsavedChanges());
            QCOMPARE(files->recentFiles().HistoryList(), historyBefore);
        }
        QCOMPARE(bytesOf(current), QByteArray("<P>current</P>\r\n"));
    }

    void saveAsDialogStartsWithItsLastName()
    {
        control->setText(QStringLiteral("<P>text</P>"));
        const QString first = docPath(QStringLiteral("first.htm"));
        const QString second = docPath(QStringLiteral("second.htm"));
        const QString block = docPath(QStringLiteral("block.htm"));
        // Answers four dialogs in order: two for Save As, one for Save Selection and a cancelled
        // Save As. None of the files exists yet, so no question to replace comes up.
        prompts->saveAnswers << first << second << block << std::nullopt;

        files->SaveAsClick();
        files->SaveAsClick();
        // Saving a block goes through the same dialog state, so the fourth dialog starts with the
        // block's name. The document is still second.htm, and the block does not enter the
        // history.
        control->select(0, 3);
        files->BT_SaveBlockClick();
        files->SaveAsClick();

        QCOMPARE(prompts->saveDialogs.size(), 4);
        QCOMPARE(prompts->saveDialogs.at(1).fileName, first);
        QCOMPARE(prompts->saveDialogs.at(3).fileName, block);
        // The history gets each file saved as, most recent first, and the
        // menu is not rebuilt.
        QCOMPARE(files->recentFiles().HistoryList(), QStringList({second, first}));
        QCOMPARE(storedHistory(), QStringList({QStringLiteral("H0=") + second, QStringLiteral("H1=") + first}));
        QCOMPARE(historyItemCaptions(), QStringList());
        QCOMPARE(files->CurrentFile(), second);
    }

    // Insert File

    void insertFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caretAfter");
        // A caret of -1 means that nothing moves: the selection stays as set and the document
        // counts as unchanged.
        QTest::newRow("empty file changes nothing")
            << QByteArray() << QStringLiteral("keep this text") << 5 << 4 << QStringLiteral("keep this text") << -1;
        // The 4 characters [XY] at offset 2 give way to two lines of 10 + 2 characters, so the
        // caret ends at 2 + 24 = 26.
        QTest::newRow("two lines with CR LF replace the selection")
            << QByteArray("<B>one</B>\r\n<I>two</I>\r\n") << QStringLiteral("ab[XY]cd") << 2 << 4
            << QStringLiteral("ab<B>one</B>\r\n<I>two</I>\r\ncd") << 26;
        // The LF becomes CR LF and the last line gets the break it lacks, so text and caret equal
        // those of the row above.
        QTest::newRow("two LF lines without a final break")
            << QByteArray("<B>one</B>\n<I>two</I>") << QStringLiteral("ab[XY]cd") << 2 << 4
            << QStringLiteral("ab<B>one</B>\r\n<I>two</I>\r\ncd") << 26;
        // Offset 8 is the start of the second line, behind 6 characters and CR LF. The caret ends
        // at 8 + 24 = 32, in front of the old second line.
        QTest::newRow("at the caret when nothing is selected")
            << QByteArray("<B>one</B>\r\n<I>two</I>\r\n") << QStringLiteral("line 1\r\nline 2") << 8 << 0
            << QStringLiteral("line 1\r\n<B>one</B>\r\n<I>two</I>\r\nline 2") << 32;
    }

    void insertFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, expected);
        QFETCH(int, caretAfter);
        const QString current = openDoc(QStringLiteral("current.htm"), text.toUtf8());
        control->select(selStart, selLength);
        const QString inserted = writeDoc(QStringLiteral("insert.txt"), file);
        // Differs from what Insert File needs, so that the checks show it setting both itself: the
        // name is emptied and the extension becomes *.TXT.
        files->OpenDlg.fileName = QStringLiteral("left-by-open.htm");
        files->OpenDlg.defaultExt.clear();
        prompts->openAnswers.enqueue(inserted);

        files->MNU_InsertClick();

        QCOMPARE(prompts->openDialogs.size(), 1);
        const FileDialogState &dialog = prompts->openDialogs.at(0);
        QVERIFY(dialog.fileName.isEmpty());
        QCOMPARE(dialog.filter, QStringLiteral("HTML files|*.HTML;*.HTM|TXT files|*.TXT|INI files|*.INI|All files|*.*"));
        QCOMPARE(dialog.defaultExt, QStringLiteral("*.TXT"));
        QCOMPARE(control->text(), expected);
        if (caretAfter < 0) {
            QCOMPARE(control->SelectionStart(), selStart);
            QCOMPARE(control->SelectionLength(), selLength);
            QVERIFY(!files->UnsavedChanges());
        } else {
            QCOMPARE(control->SelectionStart(), caretAfter);
            QCOMPARE(control->SelectionLength(), 0);
            QVERIFY(files->UnsavedChanges());
        }
        // Uses isVisibleTo because this test does not show the window, which would make isVisible
        // false in any case.
        QVERIFY(edit->isVisibleTo(window.get()));
        QCOMPARE(files->CurrentFile(), current);
        QVERIFY(prompts->messages().isEmpty());
    }

    void insertFileLeavesTheFocusWhereItWas_data()
    {
        QTest::addColumn<bool>("controlFocused");
        QTest::newRow("the text control keeps the focus") << true;
        QTest::newRow("the viewer keeps the focus") << false;
    }

    void insertFileLeavesTheFocusWhereItWas()
    {
        QFETCH(bool, controlFocused);
        control->setText(QStringLiteral("ab"));
        control->setCaret(1);
        activateWindow();
        if (controlFocused)
            control->setFocus();
        else
            viewer->setFocus();
        QCOMPARE(control->hasFocus(), controlFocused);
        prompts->openAnswers.enqueue(writeDoc(QStringLiteral("insert.txt"), "<BR>\r\n"));

        files->MNU_InsertClick();

        QCOMPARE(control->text(), QStringLiteral("a<BR>\r\nb"));
        QCOMPARE(control->hasFocus(), controlFocused);
        QCOMPARE(viewer->hasFocus(), !controlFocused);
    }

    void typingSetsChangeFlags()
    {
        control->setText(QStringLiteral("<P></P>"));
        control->setCaret(3);
        // Both flags are cleared, so only the key can have set them, and further down only the
        // replacement. UnsavedChanges belongs to FileCommands and ModifyFlag to the control;
        // typing and ReplaceSelection have to set both.
        files->setUnsavedChanges(false);
        control->setModifyFlag(false);

        // Goes straight to the widget, so the window need not be shown. Without Shift the key
        // gives a small x.
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(control->text(), QStringLiteral("<P>x</P>"));
        QVERIFY(files->UnsavedChanges());
        QVERIFY(control->ModifyFlag());

        files->setUnsavedChanges(false);
        control->setModifyFlag(false);
        control->ReplaceSelection(QStringLiteral("y"));
        QVERIFY(files->UnsavedChanges());
        QVERIFY(control->ModifyFlag());
    }

    void insertFileCancelled()
    {
        control->setText(QStringLiteral("unchanged"));
        files->setUnsavedChanges(false);
        prompts->openAnswers.enqueue(std::nullopt);
        files->MNU_InsertClick();
        QCOMPARE(control->text(), QStringLiteral("unchanged"));
        QVERIFY(!files->UnsavedChanges());
    }

    // Save Selection

    void saveSelectionWithNothingSelected()
    {
        control->setText(QStringLiteral("<P>text</P>"));
        control->setCaret(4);
        // With only a caret, the command stops at the error and does not open the save dialog.
        files->BT_SaveBlockClick();
        QCOMPARE(prompts->messages().size(), 1);
        QCOMPARE(prompts->messages().at(0).text, QStringLiteral("No text is selected"));
        QCOMPARE(prompts->messages().at(0).kind, MessageKind::Error);
        QCOMPARE(prompts->messages().at(0).buttons, Buttons::Ok);
        QVERIFY(prompts->saveDialogs.isEmpty());
    }

    void saveSelectionWritesItExactly_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::newRow("document read with CR LF")
            << QByteArray("<P>first\xc2\xa0" "caf\xc3\xa9</P>\r\n<P>second</P>\r\n<P>third</P>\r\n");
        QTest::newRow("document read with LF")
            << QByteArray("<P>first\xc2\xa0" "caf\xc3\xa9</P>\n<P>second</P>\n<P>third</P>\n");
    }

    void saveSelectionWritesItExactly()
    {
        QFETCH(QByteArray, document);
        const QString current = openDoc(QStringLiteral("current.htm"), document);
        const QByteArray ini = bytesOf(settingsFile());
        captions.clear();
        // From "first" to just behind "<P>" of the third line.
        control->select(3, 34);
        QCOMPARE(control->SelectedText(), QStringLiteral("first\u00A0caf\u00E9</P>\r\n<P>second</P>\r\n<P>"));
        // Must not turn up in the dialog: saving a block starts with *.htm, not with the last
        // name.
        files->SaveDialog1.fileName = QStringLiteral("last-name.htm");
        const QString target = docPath(QStringLiteral("block.htm"));
        prompts->saveAnswers.enqueue(target);

        files->BT_SaveBlockClick();

        QCOMPARE(prompts->saveDialogs.size(), 1);
        QCOMPARE(prompts->saveDialogs.at(0).fileName, QStringLiteral("*.htm"));
        QCOMPARE(prompts->saveDialogs.at(0).filter, QStringLiteral("HTML files|*.htm|Text files|*.txt|All files|*.*"));
        // The same bytes are expected in both rows. A selection goes out with the CR LF the
        // control holds, even when the document was read with LF, whereas Save returns to the
        // file's own breaks.
        QCOMPARE(bytesOf(target), QByteArray("first\xc2\xa0" "caf\xc3\xa9</P>\r\n<P>second</P>\r\n<P>"));
        // Saving a part is not saving the document, so name, caption, history file, flag and the
        // document's own file stay as they were.
        QCOMPARE(files->CurrentFile(), current);
        QVERIFY(captions.isEmpty());
        QCOMPARE(bytesOf(settingsFile()), ini);
        QVERIFY(!files->UnsavedChanges());
        QCOMPARE(bytesOf(current), document);
        QVERIFY(prompts->messages().isEmpty());
    }

    void saveSelectionOntoAnExistingFile_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QByteArray>("bytesAfter");
        QTest::newRow("No keeps the old file") << Answer::No << QByteArray("old block");
        QTest::newRow("Yes replaces it") << Answer::Yes << QByteArray("<B>bold</B>");
    }

    void saveSelectionOntoAnExistingFile()
    {
        QFETCH(Answer, answer);
        QFETCH(QByteArray, bytesAfter);
        control->setText(QStringLiteral("<P><B>bold</B></P>"));
        // Offset 3 and length 11 cover exactly <B>bold</B>.
        control->select(3, 11);
        const QString existing = writeDoc(QStringLiteral("block.htm"), "old block");
        prompts->saveAnswers.enqueue(existing);
        prompts->answers.enqueue(answer);

        files->BT_SaveBlockClick();

        QCOMPARE(prompts->messageTexts(),
                 QStringList({existing + QStringLiteral(" - this file already exists, do you want to replace it?")}));
        QCOMPARE(prompts->messages().at(0).kind, MessageKind::Warning);
        QCOMPARE(bytesOf(existing), bytesAfter);
        QVERIFY(files->CurrentFile().isEmpty());
    }

    void saveSelectionFailureLeavesNoFile_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("folder missing") << Failure::MissingFolder;
        QTest::newRow("disk fills while writing") << Failure::DiskFull;
    }

    void saveSelectionFailureLeavesNoFile()
    {
        QFETCH(Failure, failure);
        control->setText(QStringLiteral("<P>%1</P>\r\n").arg(QStringLiteral("y").repeated(60)).repeated(300));
        control->select(0, control->textLength());
        const QString target = failure == Failure::MissingFolder ? docPath(QStringLiteral("missing/block.htm"))
                                                                 : docPath(QStringLiteral("block.htm"));
        prompts->saveAnswers.enqueue(target);
        {
            // Set only in the disk case and gone at the end of this block, so the limit does not
            // touch the checks below.
            std::optional<FileSizeLimit> limit;
            if (failure == Failure::DiskFull) {
                limit.emplace(4096);
                QVERIFY(limit->active());
            }
            files->BT_SaveBlockClick();
        }
        const QStringList texts = prompts->messageTexts();
        QCOMPARE(texts.size(), 1);
        // The first line names the target, and the system's reason follows behind the break. Its
        // wording is left open; it only must not be empty.
        QCOMPARE(texts.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Cannot create file ") + target);
        QVERIFY2(!texts.first().section(QLatin1Char('\n'), 1).isEmpty(), "no reason given");
        QVERIFY(!QFileInfo::exists(target));
        // Neither a half-written block nor a temporary file is left, and the absent folder has not
        // been created.
        QCOMPARE(entriesOf(docs), QStringList());
    }

    // Recent files

    void openingTheSameFileTwiceKeepsOneEntry()
    {
        const QString a = openDoc(QStringLiteral("a.htm"), "a");
        const QString b = openDoc(QStringLiteral("b.htm"), "b");
        // a is second in the list by now. Opening it again moves it to the front and adds no
        // second entry.
        files->OpenDocument(a);
        QCOMPARE(files->recentFiles().HistoryList(), QStringList({a, b}));
        // Compares the whole file, so a stale key such as H2 would show. The two-argument arg
        // fills both places in one pass, so a "%2" inside a path would not be replaced.
        QCOMPARE(bytesOf(settingsFile()), QStringLiteral("[History]\r\nH0=%1\r\nH1=%2\r\n").arg(a, b).toUtf8());
    }

    void sixthFilePushesTheOldestOut()
    {
        QStringList opened;
        // prepend builds the list newest first, as the history does. Of file6 to file1 the first
        // five stay, and file1 drops out.
        for (int i = 1; i <= 6; ++i)
            opened.prepend(openDoc(QStringLiteral("file%1.htm").arg(i), "x"));
        const QStringList expected = opened.mid(0, 5);
        QCOMPARE(files->recentFiles().HistoryList(), expected);
        QStringList stored;
        for (int i = 0; i < 5; ++i)
            stored << QStringLiteral("H%1=%2").arg(i).arg(expected.at(i));
        QCOMPARE(storedHistory(), stored);
        files->BT_NEWClick();
        QCOMPARE(historyItemCaptions().size(), 6);   // the separator and five items
        QVERIFY(!historyItemCaptions().join(QLatin1Char('\n')).contains(docPath(QStringLiteral("file1.htm"))));
    }

    void namesDifferingInCaseAreTwoEntries()
    {
        // Names are compared letter for letter, so the same name in another case makes a separate
        // entry.
        const QString lower = openDoc(QStringLiteral("site/a.htm"), "lower");
        const QString upper = openDoc(QStringLiteral("SITE/A.HTM"), "upper");
        QCOMPARE(files->recentFiles().HistoryList(), QStringList({upper, lower}));
    }

    void menuShowsAnOpenedFileFromTheNextRebuild()
    {
        const QString a = openDoc(QStringLiteral("a.htm"), "a");
        // An open rebuilds the menu first and enters its own file afterwards. After a there is no
        // history part yet, and after b the menu lists a alone; the rebuild by New then puts b in
        // front.
        QCOMPARE(historyItemCaptions(), QStringList());
        const QString b = openDoc(QStringLiteral("b.htm"), "b");
        QCOMPARE(historyItemCaptions(), QStringList({QStringLiteral("-"), QStringLiteral("&1 ") + a}));

        files->BT_NEWClick();

        QCOMPARE(historyItemCaptions(),
                 QStringList({QStringLiteral("-"), QStringLiteral("&1 ") + b, QStringLiteral("&2 ") + a}));
        // 7 + 3 = 10 entries, so a rebuild takes the old items out before it adds the separator
        // and the two files.
        QCOMPARE(fileMenu->actions().size(), baseItems + 3);
    }

    void rebuildPicksUpAListWrittenByAnotherWindow()
    {
        openDoc(QStringLiteral("mine.htm"), "mine");
        const QString first = docPath(QStringLiteral("first.htm"));
        const QString second = docPath(QStringLiteral("second.htm"));
        const QString third = docPath(QStringLiteral("third.htm"));
        // Another window rewrote the file; its keys need not be in order.
        QFile ini(settingsFile());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // H2 stands first in the file, so the list has to be put in order by key number. The
        // sections around [History] must not be read into it, and mine.htm, which the file no
        // longer holds, drops out.
        ini.write(QStringLiteral("[Options]\r\nWordWrap=1\r\n[History]\r\nH2=%3\r\nH0=%1\r\nH1=%2\r\n"
                                 "[Other]\r\nH0=not history\r\n")
                      .arg(first, second, third).toUtf8());
        ini.close();

        // The second call must replace the items, not add another separator and three more files.
        files->recentFiles().RebuildHistoryMenu();
        files->recentFiles().RebuildHistoryMenu();

        QCOMPARE(files->recentFiles().HistoryList(), QStringList({first, second, third}));
        QCOMPARE(historyItemCaptions(), QStringList({QStringLiteral("-"), QStringLiteral("&1 ") + first,
                                                     QStringLiteral("&2 ") + second, QStringLiteral("&3 ") + third}));
    }

    // The menu shows the name with its "&"; the item still opens that file.
    void recentFileWithAnAmpersandOpensFromTheMenu()
    {
        const QString odd = openDoc(QStringLiteral("café & x.htm"), "<P>odd</P>\r\n");
        openDoc(QStringLiteral("other.htm"), "<P>other</P>\r\n");
        QString escaped = odd;
        // In a menu text a single "&" marks the shortcut key and "&&" shows as one "&". The item's
        // text is therefore not the path, and the click must still open the file under its real
        // name.
        escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *item = historyItem(QStringLiteral("&1 ") + escaped);
        QVERIFY2(item, qPrintable(historyItemCaptions().join(QLatin1Char('|'))));
        item->trigger();
        QCOMPARE(files->CurrentFile(), odd);
        QCOMPARE(control->text(), QStringLiteral("<P>odd</P>\r\n"));
        QVERIFY(prompts->messageTexts().isEmpty());
    }

    void historyThatCannotBeStoredIsReported()
    {
        // A folder where KIVO.INI should be: the list cannot be written.
        QVERIFY(QDir(home->path()).mkdir(QStringLiteral("KIVO.INI")));
        // The open itself succeeds and only storing the list fails. One message says so, and the
        // document still counts as opened and unchanged.
        const QString path = openDoc(QStringLiteral("page.htm"), "<P>page</P>\r\n");
        const QStringList texts = prompts->messageTexts();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first().section(QLatin1Char('\n'), 0, 0), QStringLiteral("Unable to write to ") + settingsFile());
        QVERIFY2(!texts.first().section(QLatin1Char('\n'), 1).isEmpty(), "no reason given");
        QCOMPARE(files->CurrentFile(), path);
        QVERIFY(!files->UnsavedChanges());
    }

    void historyItemClick_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<std::optional<Answer>>("answer");
        QTest::addColumn<bool>("fileMissing");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("entersFolder");
        QTest::newRow("opens the file and enters its folder") << false << std::optional<Answer>() << false << true << true;
        QTest::newRow("Cancel at the save question still enters the folder")
            << true << std::optional(Answer::Cancel) << false << false << true;
        QTest::newRow("a file that cannot be read leaves the folder") << false << std::optional<Answer>() << true
                                                                    << false << false;
    }

    void historyItemClick()
    {
        QFETCH(bool, changed);
        QFETCH(std::optional<Answer>, answer);
        QFETCH(bool, fileMissing);
        QFETCH(bool, opens);
        QFETCH(bool, entersFolder);
        const QString recent = writeDoc(QStringLiteral("site/pages/recent.htm"), "<P>recent</P>\r\n");
        const QString current = openDoc(QStringLiteral("current.htm"), "<P>current</P>\r\n");
        // Puts recent.htm into the menu as item 1: the last open rebuilds the menu from the list
        // recent, current before it moves current.htm to the front.
        files->OpenDocument(recent);
        files->OpenDocument(current);
        // Starts outside site/pages, so that a change of folder shows. Cancel at the save question
        // keeps the document but still expects the new folder; a file that cannot be read expects
        // the old one.
        QVERIFY(QDir::setCurrent(home->path()));
        if (changed)
            typeAtEnd(QStringLiteral("<P>edit</P>"));
        if (answer)
            prompts->answers.enqueue(*answer);
        // Removed only after it has its menu item, so the click meets an entry whose file is gone.
        if (fileMissing)
            QVERIFY(QFile::remove(recent));
        const QString textBefore = control->text();

        QAction *item = historyItem(QStringLiteral("&1 ") + recent);
        QVERIFY(item);
        item->trigger();

        if (opens) {
            QCOMPARE(control->text(), QStringLiteral("<P>recent</P>\r\n"));
            QCOMPARE(files->CurrentFile(), recent);
            QCOMPARE(files->recentFiles().HistoryList().value(0), recent);
        } else {
            QCOMPARE(control->text(), textBefore);
            QCOMPARE(files->CurrentFile(), current);
        }
        QStringList messages;
        if (changed)
            messages << SaveQuestion;
        if (fileMissing)
            messages << QStringLiteral("Cannot open file ") + recent + QStringLiteral("\nNo such file or directory");
        QCOMPARE(prompts->messageTexts(), messages);
        QCOMPARE(QDir::currentPath(), entersFolder ? docPath(QStringLiteral("site/pages")) : home->path());
    }

    // Print

    void print_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<bool>("selectionOnly");
        QTest::addColumn<QStringList>("printed");
        const QStringList lines = {QStringLiteral("<HTML>"), QStringLiteral("<BODY>"), QStringLiteral("<H1>Title</H1>"),
                                   QStringLiteral("<P>Paragraph</P>"), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")};
        const QString text = crLfLines(lines) + QStringLiteral("\r\n");
        // The lines start at the offsets 0, 8, 16, 32, 50 and 59.
        QTest::newRow("all lines") << text << 10 << 5 << false << lines;
        // From inside "<BODY>" to inside "<P>Paragraph</P>".
        QTest::newRow("selection prints its whole first to last lines")
            << text << 11 << 30 << true << lines.mid(1, 3);
        // "<BODY>" and its line break.
        QTest::newRow("selection ending just behind a line break takes the next line")
            << text << 8 << 8 << true << lines.mid(1, 2);
        // The caret inside "<H1>Title</H1>".
        QTest::newRow("Selection with nothing selected prints the caret's line")
            << text << 20 << 0 << true << lines.mid(2, 1);
        QTest::newRow("empty document prints no lines") << QString() << 0 << 0 << false << QStringList();
        QTest::newRow("empty document, Selection") << QString() << 0 << 0 << true << QStringList();
    }

    void print()
    {
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(bool, selectionOnly);
        QFETCH(QStringList, printed);
        control->setText(text);
        control->select(selStart, selLength);
        prompts->printToPdf = home->filePath(QStringLiteral("print.pdf"));
        prompts->printAnswers.enqueue(PrintChoice{selectionOnly});

        files->MNU_PrintClick();

        QVERIFY(prompts->messages().isEmpty());
        QVERIFY(QFileInfo::exists(prompts->printToPdf));
        QCOMPARE(printedLines(prompts->printToPdf), printed);
        QCOMPARE(control->text(), text);
    }

    // The line number column and the tag marks are the screen's only.
    void printLeavesOutLineNumbersAndTagMarks()
    {
        edit->setLineNumbers(true);
        edit->setMatchTag(true);
        control->setText(QStringLiteral("<div>\r\n<p>a</p>\r\n</div>"));
        control->setCaret(1);
        // The caret at 1 lies in the opening div, so that tag and its partner are marked. Without
        // marks on the screen, their absence on paper would prove nothing.
        QCOMPARE(edit->extraSelections().size(), 2);
        prompts->printToPdf = home->filePath(QStringLiteral("print.pdf"));
        prompts->printAnswers.enqueue(PrintChoice{});

        files->MNU_PrintClick();

        QCOMPARE(printedLines(prompts->printToPdf),
                 QStringList({QStringLiteral("<div>"), QStringLiteral("<p>a</p>"), QStringLiteral("</div>")}));
        edit->setLineNumbers(false);
        edit->setMatchTag(false);
    }

    void printUsesTheControlsFont()
    {
        edit->setFont(QFont(QStringLiteral("DejaVu Serif"), 12));
        control->setText(QStringLiteral("<P>In the editor's font</P>"));
        prompts->printToPdf = home->filePath(QStringLiteral("print.pdf"));
        prompts->printAnswers.enqueue(PrintChoice{});

        files->MNU_PrintClick();

        QCOMPARE(printedLines(prompts->printToPdf), QStringList({QStringLiteral("<P>In the editor's font</P>")}));
        QProcess fonts;
        // pdffonts lists the fonts of the PDF by names without blanks, hence DejaVuSerif. The
        // check for DejaVuSans catches text printed in a different font than the control's.
        fonts.start(QStringLiteral("pdffonts"), {prompts->printToPdf});
        QVERIFY(fonts.waitForFinished(30000));
        const QString listing = QString::fromUtf8(fonts.readAllStandardOutput());
        QVERIFY2(listing.contains(QLatin1String("DejaVuSerif")), qPrintable(listing));
        QVERIFY2(!listing.contains(QLatin1String("DejaVuSans")), qPrintable(listing));
    }

    // The screen shows the source coloured; the print-out is black on white.
    void printsInBlackWhileTheSourceIsColoured()
    {
        QVERIFY(edit->colouring());
        control->setText(QStringLiteral("<!DOCTYPE HTML>\r\n<A HREF=\"a.htm\" TARGET=_top>x &amp; y</A>\r\n"
                                        "<!-- a comment -->\r\n<B>bold</B>"));
        // QTRY_VERIFY keeps the event loop running until the highlighter is done or the time runs
        // out. The next line makes sure that the second line has colour runs, because black print
        // proves nothing for an uncoloured source.
        QTRY_VERIFY(edit->highlighter()->isComplete());
        QVERIFY(!HtmlHighlighter::colourRunsOf(edit->document()->firstBlock().next()).isEmpty());
        prompts->printToPdf = home->filePath(QStringLiteral("print.pdf"));
        prompts->printAnswers.enqueue(PrintChoice{});

        files->MNU_PrintClick();

        QProcess render;
        // Renders one page at 100 dots per inch; -singlefile leaves the page number out of the
        // name, so the result is page.ppm.
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-singlefile"),
                                                  prompts->printToPdf, home->filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(30000));
        const QImage page(home->filePath(QStringLiteral("page.ppm")));
        QVERIFY(!page.isNull());
        // Counts dark pixels, because a blank page would pass the colour check on its own.
        int inked = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // Allows greys, which smoothed letter edges produce: (90, 90, 90) passes and
                // counts as ink with a lightness of 90. Pure red, (255, 0, 0), has channels 255
                // apart and fails.
                QVERIFY2(qAbs(c.red() - c.green()) <= 12 && qAbs(c.green() - c.blue()) <= 12,
                         qPrintable(QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y)));
                inked += c.lightness() < 100;
            }
        }
        QVERIFY(inked > 100);
    }

    void printCancelledPrintsNothing()
    {
        control->setText(QStringLiteral("<P>not printed</P>"));
        prompts->printToPdf = home->filePath(QStringLiteral("print.pdf"));
        // Stands for Cancel in the print dialog, which is no error: no file and no message may
        // follow.
        prompts->printAnswers.enqueue(std::nullopt);
        files->MNU_PrintClick();
        QVERIFY(!QFileInfo::exists(prompts->printToPdf));
        QVERIFY(prompts->messages().isEmpty());
    }

    void printFailureIsReported()
    {
        control->setText(QStringLiteral("<P>not printed</P>"));
        // The folder does not exist, so the PDF cannot be written. Exactly one error has to say
        // so.
        prompts->printToPdf = home->filePath(QStringLiteral("missing/print.pdf"));
        prompts->printAnswers.enqueue(PrintChoice{});
        files->MNU_PrintClick();
        QCOMPARE(prompts->messages().size(), 1);
        QCOMPARE(prompts->messages().at(0).kind, MessageKind::Error);
        QVERIFY(!QFileInfo::exists(prompts->printToPdf));
    }
};

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
