/*
 * Turns edits into spaced background writes of a single recovery file. noteEdit marks the text as
 * pending and arms the timer, writeNow takes a snapshot and queues it, and the worker saves it.
 * Removals go through the same queue.
 */
#include "RecoveryWriter.h"

#include "RecoveryFiles.h"
#include "TextControl.h"

#include <QCoreApplication>
#include <QFile>

namespace kivo {

RecoveryWriter::RecoveryWriter(TextControl &control, const QString &folder,
                               std::function<RecoveryRecord()> describe, QObject *parent)
    : QObject(parent), m_control(control), m_describe(std::move(describe)),
      m_path(newRecoveryPath(folder))
{
    m_worker.setMaxThreadCount(1);
    m_timer.setSingleShot(true);
    // A coarse timer may fire a little early, and the interval is a lower bound.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RecoveryWriter::writeNow);
}

RecoveryWriter::~RecoveryWriter()
{
    // A write still queued would otherwise put the file back after its removal, and its job uses
    // this object.
    m_worker.waitForDone();
    QFile::remove(m_path);
}

void RecoveryWriter::noteEdit()
{
    m_pending = true;
    if (m_timer.isActive())
        return;
    // With an interval of 10000 ms and a write begun 3000 ms ago, the timer waits 7000 ms; after
    // 12000 ms, or with no earlier write, it waits 0.
    const qint64 since = m_sinceWrite.isValid() ? m_sinceWrite.elapsed() : m_intervalMs;
    m_timer.start(int(qMax<qint64>(0, m_intervalMs - since)));
}

void RecoveryWriter::writeNow()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_sinceWrite.start();
    RecoveryRecord record = m_describe();
    record.text = m_control.rawText();
    record.time = QDateTime::currentDateTimeUtc();
    record.pid = QCoreApplication::applicationPid();
    record.program = QCoreApplication::applicationFilePath();
    m_worker.start([this, path = m_path, record = std::move(record)]() mutable {
        // The recovery file keeps the lines apart with LF, readable as it is.
        record.text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        const bool ok = writeRecoveryFile(path, record);
        QMetaObject::invokeMethod(this, [this, ok] { emit written(ok); }, Qt::QueuedConnection);
    });
}

void RecoveryWriter::discard()
{
    m_timer.stop();
    m_pending = false;
    // An invalid clock counts as a full interval, so the next edit is written without delay.
    m_sinceWrite.invalidate();
    m_worker.start([path = m_path] { QFile::remove(path); });
}

void RecoveryWriter::discardNow()
{
    discard();
    m_worker.waitForDone();
}

bool RecoveryWriter::adopt(const QString &otherPath)
{
    // A removal or write still queued for m_path would otherwise hit the file just moved there.
    waitForWorker();
    return moveRecoveryFile(otherPath, m_path);
}

void RecoveryWriter::waitForWorker()
{
    m_worker.waitForDone();
}

} // namespace kivo
