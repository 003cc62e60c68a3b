#pragma once

#include "FolderSearch.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <memory>

namespace kivo {

// The totals of a folder search.
struct FolderSearchSummary {
    int filesSearched = 0;
    int filesWithMatches = 0;
    int matches = 0;
    int filesSkipped = 0;
    bool stopped = false;
};

// One folder search off the interface thread: the files are listed, then
// read and searched a few at a time on all cores, and each file's result is
// handed over, in the order of the list, as soon as it and those before it
// are done. Stop() ends it at the next file; deleting the run stops it and
// waits for the thread.
class FolderSearchRun : public QObject {
    Q_OBJECT
public:
    explicit FolderSearchRun(FolderSearchRequest request, QObject *parent = nullptr);
    ~FolderSearchRun() override;

    void start();
    void stop();
    bool isRunning() const;

    const FolderSearchRequest &request() const { return m_request; }
    const FolderSearchSummary &summary() const { return m_summary; }

signals:
    // A searched file with matches, or a file that was skipped.
    void fileSearched(const kivo::FolderFileResult &result);
    void finished(const kivo::FolderSearchSummary &summary);

private:
    void run();
    void deliver(const QList<FolderFileResult> &results);

    FolderSearchRequest m_request;
    FolderSearchSummary m_summary;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_stop{false};
    bool m_finished = false;
};

} // namespace kivo

Q_DECLARE_METATYPE(kivo::FolderFileResult)
Q_DECLARE_METATYPE(kivo::FolderSearchSummary)
