// A keystroke in a 5 MB document, without a recovery file and while the
// recovery file of the document is being written on the worker, and what a
// write costs the GUI thread (the text taken from the control). Prints the
// median and the mean of a keystroke in microseconds.
#include "FileCommands.h"
#include "HtmlEdit.h"
#include "QuietPrompts.h"
#include "RecoveryWriter.h"
#include "TextControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace kivo;

namespace {

QString page5MB()
{
    QString html;
    for (int i = 0; html.size() < 5 * 1024 * 1024; ++i)
        html += QStringLiteral("<P>Paragraph %1: <B>bold words</B>, <I>italic words</I> and a "
                               "<A HREF=\"page%1.htm\">link</A> in a line of ordinary text.</P>\r\n")
                    .arg(i);
    return html;
}

} // namespace

class BenchRecovery : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    std::unique_ptr<HtmlEdit> edit;
    std::unique_ptr<TextControl> control;
    QMenu menu;
    QuietPrompts prompts{Answer::No};
    std::unique_ptr<FileCommands> files;

    // Times `count` keystrokes; with `writing`, each one while a recovery
    // write of the whole document runs on the worker.
    void keystrokes(bool writing, int count)
    {
        // Each round types into a line of its own, so that no round meets a
        // line made longer by the rounds before it.
        static int round = 0;
        control->setCaret(control->lineIndex(1000 * ++round));
        RecoveryWriter *writer = files->recoveryWriter();
        QSignalSpy done(writer, &RecoveryWriter::written);
        int started = 0;
        QList<qint64> times;
        for (int i = 0; i < count; ++i) {
            if (writing && done.size() == started) {
                writer->noteEdit();
                writer->writeNow();
                ++started;
            }
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(edit.get(), 'x');
            QCoreApplication::processEvents();
            times << timer.nsecsElapsed();
        }
        writer->waitForWorker();
        std::sort(times.begin(), times.end());
        double sum = 0;
        for (qint64 t : times)
            sum += t;
        std::printf("%s: %d keystrokes, %d recovery writes during them; median %.1f us, mean %.1f us\n",
                    writing ? "while a recovery write runs" : "no recovery write", count, started,
                    times.at(times.size() / 2) / 1000.0, sum / times.size() / 1000.0);
        std::fflush(stdout);
    }

private slots:
    void initTestCase()
    {
        qputenv("KIVO_HOME", QFile::encodeName(home.path()));
        edit = std::make_unique<HtmlEdit>();
        edit->resize(800, 600);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        control = std::make_unique<TextControl>(edit.get());
        FileCommandsHost host;
        host.settingsFile = home.filePath(QStringLiteral("KIVO.INI"));
        host.baseTitle = [] { return QString(); };
        host.setCaption = [](const QString &) {};
        host.showDocumentPage = [] {};
        host.setStatus = [](const QString &) {};
        files = std::make_unique<FileCommands>(*control, prompts, &menu, std::move(host));
        connect(control.get(), &TextControl::changed, files.get(), &FileCommands::HTML_WINDOWChange);
        files->enableRecovery(home.filePath(QStringLiteral("recovery")));
        QVERIFY(control->setText(page5MB()));
        control->setCaret(control->textLength() / 2);
        edit->setFocus();
        files->recoveryWriter()->writeNow();
        files->recoveryWriter()->waitForWorker();
    }

    // Rounds of each kind in turn, so that the machine's load meets both alike.
    void keystrokeWithAndWithoutRecoveryWrite()
    {
        for (int i = 0; i < 3; ++i) {
            keystrokes(false, 300);
            keystrokes(true, 300);
        }
    }

    // What a write costs the GUI thread: the document's text, taken once.
    void textTakenForAWrite()
    {
        QString text;
        QBENCHMARK {
            text = control->rawText();
        }
        QVERIFY(text.size() > 5 * 1000 * 1000);
    }
};

QTEST_MAIN(BenchRecovery)
#include "bench_recovery.moc"
