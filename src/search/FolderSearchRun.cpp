/*
 * Searches a folder on a worker thread and reports on the thread that owns the run. The worker
 * lists the files and maps them in batches over a pool; each batch is queued to deliver, which
 * alone adds to the counts in m_summary before the final queued call sends it out.
 */
#include "FolderSearchRun.h"

#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

namespace kivo {

namespace {

// The first files go alone so that their results show at once; later
// batches are larger, so that the cores stay busy.
constexpr qsizetype FirstBatch = 4;
constexpr qsizetype LaterBatch = 64;

} // namespace

FolderSearchRun::FolderSearchRun(FolderSearchRequest request, QObject *parent)
    : QObject(parent), m_request(std::move(request))
{
}

// The worker uses this object's members, so it must end before they go.
FolderSearchRun::~FolderSearchRun()
{
    m_stop = true;
    if (m_thread)
        m_thread->wait();
}

void FolderSearchRun::start()
{
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
}

void FolderSearchRun::stop()
{
    m_stop = true;
}

bool FolderSearchRun::isRunning() const
{
    return m_thread && !m_finished;
}

void FolderSearchRun::run()
{
    const SearchPattern pattern(m_request.text, m_request.options);
    const QStringList files = folderFiles(m_request);
    QThreadPool pool;
    const QString folder = m_request.folder;
    const auto searchOne = [&pattern, &folder](const QString &path) {
        return searchFolderFile(path, folder, pattern);
    };
    // A stop takes effect between batches, not within one. 100 files go as 4, 64 and 32.
    for (qsizetype at = 0; at < files.size() && !m_stop;) {
        const qsizetype count = qMin(at == 0 ? FirstBatch : LaterBatch, files.size() - at);
        const QList<FolderFileResult> results =
            QtConcurrent::blockingMapped<QList<FolderFileResult>>(&pool, files.mid(at, count), searchOne);
        at += count;
        QMetaObject::invokeMethod(this, [this, results] { deliver(results); }, Qt::QueuedConnection);
    }
    const bool stopped = m_stop;
    // Queued after the batches, so it runs once they are delivered. m_finished is set before the
    // signal, so isRunning is already false in its handlers.
    QMetaObject::invokeMethod(
        this,
        [this, stopped] {
            m_finished = true;
            m_summary.stopped = stopped;
            emit finished(m_summary);
        },
        Qt::QueuedConnection);
}

void FolderSearchRun::deliver(const QList<FolderFileResult> &results)
{
    // A file without a match is counted but not signalled.
    for (const FolderFileResult &result : results) {
        if (!result.skipReason.isEmpty()) {
            ++m_summary.filesSkipped;
        } else {
            ++m_summary.filesSearched;
            if (result.matches.isEmpty())
                continue;
            ++m_summary.filesWithMatches;
            m_summary.matches += int(result.matches.size());
        }
        emit fileSearched(result);
    }
}

} // namespace kivo
