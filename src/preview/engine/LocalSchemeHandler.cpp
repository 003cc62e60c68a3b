/*
 * Answers the engine's requests for the viewer's local URLs by trying a paint gate, then a stored
 * document, then a file on disk. Documents are stored with their gate link already in the text, so
 * loading one brings a second request here, which the gate object answers once the document has
 * been read.
 */
#include "LocalSchemeHandler.h"

#include "PaintGate.h"
#include "ViewerScheme.h"

#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineUrlRequestJob>

namespace kivo::engine {

namespace {

void replyWith(QWebEngineUrlRequestJob *job, const QByteArray &mimeType, const QByteArray &data)
{
    // The job owns the buffer and reads it after this returns.
    auto *buffer = new QBuffer(job);
    buffer->setData(data);
    job->reply(mimeType, buffer);
}

} // namespace

void LocalSchemeHandler::setDocument(const QUrl &url, const QByteArray &html)
{
    // A byte order mark makes the engine read the text as UTF-8 whatever the
    // document declares.
    m_documents.insert(url, PaintGate::withGate(url, html, QByteArrayLiteral("\xEF\xBB\xBF")));
}

void LocalSchemeHandler::removeDocument(const QUrl &url)
{
    // Forgetting the gate also answers the stylesheet requests still held for this document.
    m_documents.remove(url);
    m_paintGate.forget(url);
}

void LocalSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    // Documents are looked up by exact URL, so "page#part" has to become "page" to be found.
    const QUrl url = job->requestUrl().adjusted(QUrl::RemoveFragment);
    if (!isViewerUrl(url, localHost)) {
        job->fail(QWebEngineUrlRequestJob::UrlInvalid);
        return;
    }
    // Tested before the file lookup, which uses only the path and would take the gate's URL for
    // the document's own path.
    if (PaintGate::isGateUrl(url)) {
        m_paintGate.answer(job);
        return;
    }
    const auto document = m_documents.constFind(url);
    if (document != m_documents.constEnd()) {
        job->reply(QByteArrayLiteral("text/html"), m_paintGate.deliver(url, *document, job));
        return;
    }
    QFile file(url.path(QUrl::FullyDecoded));
    if (!file.open(QIODevice::ReadOnly)) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    const QByteArray data = file.readAll();
    // Judged by both the name and the bytes already read.
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(file.fileName(), data);
    replyWith(job, type.name().toLatin1(), data);
}

} // namespace kivo::engine
