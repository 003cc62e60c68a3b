/*
 * Links an empty stylesheet into a document and withholds its answer until the document has been
 * read. Delivering a document closes its gate, requests for the stylesheet wait in the gate's
 * list, and opening the gate answers them. The end of reading, the buffer's destruction, a timeout
 * or forgetting the document can each open it.
 */
#include "PaintGate.h"

#include "HeadStart.h"
#include "WholeReadBuffer.h"

#include <QBuffer>
#include <QTimer>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>

#include <utility>

namespace kivo::engine {

namespace {

const QString gateKey = QStringLiteral("gate");
const QString gateValue = QStringLiteral("paint");
// The gate opens by itself after this long, so that a document the engine
// reads more slowly is still drawn (as it arrives) rather than not at all.
constexpr int gateTimeoutMs = 20'000;

QUrl gateUrl(const QUrl &document)
{
    QUrl url = document;
    QUrlQuery query(url);
    query.addQueryItem(gateKey, gateValue);
    url.setQuery(query);
    return url;
}

// Undoes gateUrl: "?x=1&gate=paint" gives "?x=1". When no query is left, a null string removes the
// "?" too, as "page?" and "page" are different keys.
QUrl documentOfGate(const QUrl &gate)
{
    QUrl url = gate;
    QUrlQuery query(url);
    query.removeAllQueryItems(gateKey);
    url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
    return url;
}

} // namespace

QByteArray PaintGate::withGate(const QUrl &document, const QByteArray &html, const QByteArray &before)
{
    // Escaped for the attribute, as the query may contain "&".
    const QString href = gateUrl(document).toString(QUrl::FullyEncoded).toHtmlEscaped();
    const QByteArray link = "<link rel=\"stylesheet\" href=\"" + href.toUtf8() + "\">";
    const qsizetype at = headStart(html);
    // One copy of a page that may be megabytes long.
    QByteArray gated;
    gated.reserve(before.size() + html.size() + link.size());
    // The offset counts within html alone, so the prefix does not shift it.
    gated.append(before).append(QByteArrayView(html).first(at)).append(link).append(QByteArrayView(html).sliced(at));
    return gated;
}

bool PaintGate::isGateUrl(const QUrl &url)
{
    return QUrlQuery(url).queryItemValue(gateKey) == gateValue;
}

QIODevice *PaintGate::deliver(const QUrl &document, const QByteArray &data, QObject *parent)
{
    Gate &gate = m_gates[document];
    // Numbers this delivery so that late signals of an earlier one are ignored. If a page is
    // delivered again after 5 s, the first timer fires 15 s into the second delivery, carries 1
    // where the gate has 2, and leaves it closed.
    const int delivery = ++gate.delivery;
    gate.open = false;
    auto *buffer = new WholeReadBuffer(data, parent);
    const auto openGate = [this, document, delivery] { open(document, delivery); };
    connect(buffer, &WholeReadBuffer::allRead, this, openGate, Qt::QueuedConnection);
    // A load given up before it started reading leaves the buffer unread.
    connect(buffer, &QObject::destroyed, this, openGate);
    QTimer::singleShot(gateTimeoutMs, this, openGate);
    return buffer;
}

void PaintGate::answer(QWebEngineUrlRequestJob *job)
{
    const auto gate = m_gates.find(documentOfGate(job->requestUrl()));
    // A document with no gate entry is answered at once, since nothing would open it later.
    if (gate == m_gates.end() || gate->open)
        replyEmpty(job);
    else
        gate->held.append(job);
}

void PaintGate::forget(const QUrl &document)
{
    const auto gate = m_gates.constFind(document);
    if (gate == m_gates.constEnd())
        return;
    // Must precede the removal, which would discard the held requests unanswered.
    open(document, gate->delivery);
    m_gates.remove(document);
}

void PaintGate::open(const QUrl &document, int delivery)
{
    const auto gate = m_gates.find(document);
    if (gate == m_gates.end() || gate->delivery != delivery || gate->open)
        return;
    gate->open = true;
    // The list is taken out of the gate first, so replies cannot alter it during the loop; jobs
    // destroyed while waiting read as null.
    for (const QPointer<QWebEngineUrlRequestJob> &job : std::exchange(gate->held, {})) {
        if (job)
            replyEmpty(job);
    }
}

void PaintGate::replyEmpty(QWebEngineUrlRequestJob *job)
{
    job->reply(QByteArrayLiteral("text/css"), new QBuffer(job));
}

} // namespace kivo::engine
