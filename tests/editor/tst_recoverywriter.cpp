#include "FileCommands.h"
#include "HtmlEdit.h"
#include "RecoveryFiles.h"
#include "RecoveryWriter.h"
#include "ScriptedPrompts.h"
#include "TestFiles.h"
#include "TextControl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace kivo;

// The recovery file of the document while it has unsaved changes: when it
// is written, what it holds, when it goes, and a recovered text made the
// document again.
class TestRecoveryWriter : public QObject {
    Q_OBJECT

    static constexpr int IntervalMs = 400;

    std::unique_ptr<QTemporaryDir> home;
    QString folder;
    std::unique_ptr<HtmlEdit> edit;
    std::unique_ptr<TextControl> control;
    std::unique_ptr<QMenu> fileMenu;
    std::unique_ptr<test::ScriptedPrompts> prompts;
    std::unique_ptr<FileCommands> files;
    QStringList captions;
    std::function<void()> onCaption;   // runs whenever the title changes

    RecoveryWriter &writer() const { return *files->recoveryWriter(); }

    void typeAtEnd(const QString &text)
    {
        control->setCaret(control->textLength());
        control->ReplaceSelection(text);
    }

    QStringList recoveryFiles() const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    QString recoveredText() const
    {
        const std::optional<RecoveryRecord> record = readRecoveryFile(writer().path());
        return record ? record->text : QStringLiteral("<no recovery file>");
    }

    QString openDoc(const QString &name, const QByteArray &bytes)
    {
        const QString path = home->filePath(name);
        test::writeBytes(path, bytes);
        if (files->OpenDocument(path) != FileCommands::OpenResult::Opened)
            QTest::qFail("cannot open the fixture", __FILE__, __LINE__);
        return path;
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        qputenv("KIVO_HOME", QFile::encodeName(home->path()));
        folder = home->filePath(QStringLiteral("state/kivopro/recovery"));
        edit = std::make_unique<HtmlEdit>();
        control = std::make_unique<TextControl>(edit.get());
        fileMenu = std::make_unique<QMenu>();
        prompts = std::make_unique<test::ScriptedPrompts>();
        captions.clear();
        onCaption = nullptr;
        FileCommandsHost host;
        host.settingsFile = [this] { return home->filePath(QStringLiteral("KIVO.INI")); };
        host.baseTitle = [] { return QStringLiteral("KivoPro32"); };
        host.setCaption = [this](const QString &caption) {
            captions << caption;
            if (onCaption)
                onCaption();
        };
        host.showDocumentPage = [] {};
        host.setStatus = [](const QString &) {};
        host.resetPreviewPosition = [] {};
        files = std::make_unique<FileCommands>(*control, *prompts, fileMenu.get(), std::move(host));
        connect(control.get(), &TextControl::changed, files.get(), &FileCommands::HTML_WINDOWChange);
        files->enableRecovery(folder);
        writer().setInterval(IntervalMs);
        files->NewDocument();
        writer().waitForWorker();
    }

    void cleanup()
    {
        prompts->verifyNoUnexpectedMessages();
        files.reset();
        control.reset();
        edit.reset();
        home.reset();
        qunsetenv("KIVO_HOME");
    }

    void nothingIsWrittenWithoutAnEdit()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        openDoc(QStringLiteral("page.htm"), "<P>opened</P>\r\n");
        QVERIFY(!written.wait(3 * IntervalMs));
        QCOMPARE(recoveryFiles(), QStringList());
    }

    // Reading a file or starting a new document replaces the text, which is
    // no edit: nothing is written even when queued work runs meanwhile (the
    // title changing lets the display take it; a benchmark run ends there).
    void replacingTheTextIsNoEditWhileEventsRunMeanwhile()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        onCaption = [] { QCoreApplication::processEvents(); };
        const QString page = openDoc(QStringLiteral("page.htm"), "<P>opened</P>\r\n");
        files->NewDocument();
        QCOMPARE(files->OpenDocument(page), FileCommands::OpenResult::Opened);
        writer().waitForWorker();
        QCoreApplication::processEvents();
        QCOMPARE(written.size(), 0);
        QCOMPARE(recoveryFiles(), QStringList());
    }

    void editIsWrittenAtOnceThenAtMostOnceAnInterval()
    {
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        // The interval runs from the start of one write to the start of the next; the first
        // write starts after this clock does, and its end may come much later on a busy machine.
        QElapsedTimer sinceFirst;
        sinceFirst.start();
        typeAtEnd(QStringLiteral("a"));
        QVERIFY(written.wait());
        QCOMPARE(written.takeFirst().at(0).toBool(), true);
        QCOMPARE(recoveredText(), QStringLiteral("a"));

        typeAtEnd(QStringLiteral("b"));
        typeAtEnd(QStringLiteral("c"));
        QVERIFY(written.wait(5 * IntervalMs));
        QVERIFY2(sinceFirst.elapsed() >= IntervalMs - 20, qPrintable(QString::number(sinceFirst.elapsed())));
        QCOMPARE(written.size(), 1);
        QCOMPARE(recoveredText(), QStringLiteral("abc"));

        // No edit since: no further write.
        QVERIFY(!written.wait(3 * IntervalMs));
    }

    void fileHoldsTheDocumentsNameFormAndProcess()
    {
        const QString page = openDoc(QStringLiteral("old.htm"), "caf\xe9\nline\n");
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("\u00e9t\u00e9"));
        QVERIFY(written.wait());
        const std::optional<RecoveryRecord> record = readRecoveryFile(writer().path());
        QVERIFY(record);
        QCOMPARE(record->fileName, page);
        QCOMPARE(record->format.encoding, TextFileFormat::Encoding::Windows1252);
        QCOMPARE(record->format.lineBreak, TextFileFormat::LineBreak::Lf);
        QCOMPARE(record->pid, QCoreApplication::applicationPid());
        QCOMPARE(record->program, QCoreApplication::applicationFilePath());
        QVERIFY(qAbs(record->time.secsTo(QDateTime::currentDateTimeUtc())) < 60);
        QCOMPARE(record->text, QStringLiteral("caf\u00e9\nline\n\u00e9t\u00e9"));
        QVERIFY(QFileInfo(writer().path()).absolutePath() == folder);
        QCOMPARE(QFile::permissions(folder) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void givingUpTheTextRemovesTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << QStringLiteral("save");
        QTest::newRow("new document, changes not saved") << QStringLiteral("new");
        QTest::newRow("window closed without saving") << QStringLiteral("close");
    }
    void givingUpTheTextRemovesTheFile()
    {
        QFETCH(QString, how);
        openDoc(QStringLiteral("page.htm"), "<P>x</P>\r\n");
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("typed"));
        QVERIFY(written.wait());
        QCOMPARE(recoveryFiles().size(), 1);
        if (how == QLatin1String("save")) {
            files->BT_SaveClick();
        } else if (how == QLatin1String("new")) {
            prompts->answers.enqueue(Answer::No);
            files->BT_NEWClick();
            QCOMPARE(prompts->messageTexts(), QStringList{QStringLiteral("Save changes to HTML file?")});
        } else {
            files->documentClosed();
        }
        writer().waitForWorker();
        QCOMPARE(recoveryFiles(), QStringList());
        // Nothing comes back later from an edit made before.
        QVERIFY(!written.wait(2 * IntervalMs));
        QCOMPARE(recoveryFiles(), QStringList());
    }

    void editAfterSavingStartsAnotherFile()
    {
        openDoc(QStringLiteral("page.htm"), "<P>x</P>\r\n");
        typeAtEnd(QStringLiteral("1"));
        files->BT_SaveClick();
        QSignalSpy written(&writer(), &RecoveryWriter::written);
        typeAtEnd(QStringLiteral("2"));
        QVERIFY(written.wait());
        QCOMPARE(recoveredText(), QStringLiteral("<P>x</P>\n12"));
    }

    void recoveredTextBecomesAnUnsavedEditOfItsFile()
    {
        const QString page = home->filePath(QStringLiteral("page.htm"));
        test::writeBytes(page, "old\r\n");
        RecoveryRecord record;
        record.fileName = page;
        record.format.encoding = TextFileFormat::Encoding::Windows1252;
        record.format.lineBreak = TextFileFormat::LineBreak::CrLf;
        record.time = QDateTime::currentDateTimeUtc();
        record.pid = 1;
        record.text = QStringLiteral("caf\u00e9\nsecond");
        const QString left = home->filePath(QStringLiteral("left.kivorecovery"));
        QVERIFY(writeRecoveryFile(left, record));

        QVERIFY(files->restoreRecovered(record, left));
        QCOMPARE(files->CurrentFile, page);
        QVERIFY(files->UnsavedChanges());
        QCOMPARE(control->rawText(), QStringLiteral("caf\u00e9\u2029second"));
        QCOMPARE(captions.last(), QStringLiteral("KivoPro32 - ") + page);
        // Taken over as this document's own recovery file.
        QVERIFY(!QFile::exists(left));
        QVERIFY(QFile::exists(writer().path()));

        files->BT_SaveClick();
        QCOMPARE(test::readBytes(page), QByteArray("caf\xe9\r\nsecond"));
        writer().waitForWorker();
        QCOMPARE(recoveryFiles(), QStringList());
    }

    void recoveredUntitledTextStaysUntitled()
    {
        RecoveryRecord record;
        record.time = QDateTime::currentDateTimeUtc();
        record.text = QStringLiteral("draft");
        const QString left = home->filePath(QStringLiteral("left.kivorecovery"));
        QVERIFY(writeRecoveryFile(left, record));
        QVERIFY(files->restoreRecovered(record, left));
        QCOMPARE(files->CurrentFile, QString());
        QCOMPARE(captions.last(), QStringLiteral("KivoPro32"));
        QVERIFY(files->UnsavedChanges());
        QCOMPARE(control->rawText(), QStringLiteral("draft"));
    }
};

QTEST_MAIN(TestRecoveryWriter)
#include "tst_recoverywriter.moc"
