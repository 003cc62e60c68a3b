#pragma once

#include "RecoveryRecord.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <functional>

namespace kivo {

class TextControl;

// Keeps a recovery file of the document while it has unsaved changes, so
// that a crash loses at most the last interval's typing. After an edit the
// text is written at once, then at most once an interval while edits go on;
// without an edit nothing is written.
//
// The GUI thread only takes the text (one copy of the document's string);
// encoding and writing run on a worker, one job after another, so that a
// removal is never overtaken by a write begun before it.
class RecoveryWriter : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultIntervalMs = 10'000;

    // `describe` gives the document's name and file form when a write
    // begins; the writer adds the text, the time and the process.
    RecoveryWriter(TextControl &control, const QString &folder, std::function<RecoveryRecord()> describe,
                   QObject *parent = nullptr);
    // Waits for the worker and removes the file: the document ends here
    // without a crash.
    ~RecoveryWriter() override;

    void setInterval(int ms) { m_intervalMs = ms; }
    QString path() const { return m_path; }

    // After every change of the text while it is unsaved.
    void noteEdit();
    // The document was saved or given up: removes the file.
    void discard();
    // Removes the file before returning, once any write under way is done:
    // for a process that ends without its tear-down.
    void discardNow();
    // Takes over another process's recovery file as this document's own, so
    // that it stays until this document is saved or given up. False when it
    // could not be moved (another window took it first).
    bool adopt(const QString &otherPath);
    // Blocks until every write and removal queued so far is done.
    void waitForWorker();
    // Takes the text of an edit not yet written and hands it to the worker
    // now (the timer does this otherwise).
    void writeNow();

signals:
    // After each write, on the GUI thread.
    void written(bool ok);

private:
    TextControl &m_control;
    std::function<RecoveryRecord()> m_describe;
    QString m_path;
    int m_intervalMs = DefaultIntervalMs;
    bool m_pending = false;
    QElapsedTimer m_sinceWrite;
    QTimer m_timer;
    QThreadPool m_worker;
};

} // namespace kivo
