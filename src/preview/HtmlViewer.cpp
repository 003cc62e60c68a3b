#include "HtmlViewer.h"

#include "HtmlViewerPrivate.h"
#include "LinkTargets.h"
#include "MissingViewerEngine.h"
#include "ViewerEngineLoader.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kivo {

namespace {

// `text` as a JavaScript string literal.
QString scriptString(const QString &text)
{
    // JSON does the escaping: the text a"b becomes the array ["a\"b"], and cutting off the first
    // and last byte leaves the quoted literal "a\"b", ready to paste into a script.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

HtmlViewer::Private::Private(HtmlViewer *viewer) : q(viewer), layout(new QVBoxLayout(viewer))
{
    layout->setContentsMargins(0, 0, 0, 0);
}

HtmlViewer::HtmlViewer(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
}

// A load may still run: its end, should the engine report it as it goes,
// finds nobody waiting for it.
HtmlViewer::~HtmlViewer()
{
    // Both callbacks go before the engine does, and the engine goes while the other members still
    // stand, since it holds a reference to them and may call back as it is destroyed.
    d->loadDone = nullptr;
    d->afterLoad = nullptr;
    d->engine.reset();
}

void HtmlViewer::showEvent(QShowEvent *event)
{
    d->ensureEngine();
    QWidget::showEvent(event);
}

ViewerEngine &HtmlViewer::engine() const
{
    return d->ensureEngine();
}

ViewerEngine &HtmlViewer::Private::ensureEngine()
{
    if (engine)
        return *engine;
    ViewerEngineFactory *factory = viewerEngineFactory(&engineError);
    if (factory)
        engine.reset(factory->createEngine(*this, q));
    engineLoaded = engine != nullptr;
    if (!engine)
        engine = std::make_unique<MissingViewerEngine>(*this, engineError, q);
    layout->addWidget(engine->widget());
    // Made while the viewer may be showing already: show it explicitly.
    engine->widget()->show();
    q->setFocusProxy(engine->widget());
    applySettings();
    return *engine;
}

bool HtmlViewer::hasEngine() const
{
    // Asking creates the engine if need be, because whether one can be had is known only after
    // trying.
    d->ensureEngine();
    return d->engineLoaded;
}

QString HtmlViewer::engineError() const
{
    d->ensureEngine();
    return d->engineError;
}

QVariant HtmlViewer::Private::script(const QString &source)
{
    SyncCall<QVariant> call;
    ensureEngine().runScript(source, call.callback());
    // No answer in time gives an invalid QVariant, which callers read as a default: toInt() makes
    // it 0.
    return call.wait(answerTimeoutMs).value_or(QVariant());
}

QVariant HtmlViewer::evaluateScript(const QString &script)
{
    return d->script(script);
}

QList<QUrl> HtmlViewer::blockedRequests() const
{
    // Does not create an engine just to ask: without one, nothing can have been requested.
    return d->engine ? d->engine->blockedRequests() : QList<QUrl>();
}

void HtmlViewer::Private::runLoad(const std::function<void(ViewerEngine &, int load)> &start,
                                  std::function<void(bool ok)> finished)
{
    ViewerEngine &viewerEngine = ensureEngine();
    loading = true;
    // True for the viewer's first load alone; endLoad() uses it to skip a needless scroll to the
    // top.
    firstLoad = std::exchange(neverShown, false);
    // A new page: the link last hovered is reported again when the mouse is on it there.
    hoveredTarget.clear();
    emit q->OnProcessing(true);
    if (imageCacheCount == 0)
        viewerEngine.clearCaches();
    // Each load gets its own number, so a report or timer carrying an older one can be told apart
    // and ignored.
    const int load = ++loadSerial;
    afterLoad = std::move(finished);
    // A viewer that was just shown gets its size from layouts that run from
    // the event loop. Loaded before that, a page would be laid out at the
    // small size the viewer had hidden and then again at its own, and the
    // engine keeps the memory of both layouts (over 100 MB for a 5 MB page).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The blocking way: `loadDone` is set before the start, so an engine that reports at once is
    // still heard. A timeout counts as a failed load.
    if (!loadsInBackground) {
        SyncCall<bool> done;
        loadDone = done.callback();
        start(viewerEngine, load);
        endLoad(load, done.wait(loadTimeoutMs).value_or(false));
        return;
    }
    // The end comes from the event loop like any other work of ours: never
    // inside a wait, where its follow-up (scripts, signals) would nest.
    loadDone = [this, load](bool ok) { whenNoWait(q, [this, load, ok] { endLoad(load, ok); }); };
    // The timer is not cancelled when a load ends, so it checks the number: if load 1 has finished
    // and load 2 is running, load 1's timer finds 1 against 2 and does nothing.
    QTimer::singleShot(loadTimeoutMs, q, [this, load] {
        if (loadDone && load == loadSerial)
            loadDone(false);
    });
    start(viewerEngine, load);
}

void HtmlViewer::Private::endLoad(int load, bool ok)
{
    // In the background both the engine and the timer may have queued an end for the same load;
    // the first clears `loading` and the second stops here.
    if (!loading || load != loadSerial)
        return;
    loadDone = nullptr;
    loading = false;
    lastLoadOk = ok;
    if (ok)
        showEngineAgain();
    if (positionAfterLoad) {
        const int position = *std::exchange(positionAfterLoad, std::nullopt);
        if (!(firstLoad && position == 0))
            scrollTo(position);
    }
    // Taken out before the signal, because a slot may start another load, which stores its own
    // follow-up in `afterLoad`.
    std::function<void(bool)> then = std::exchange(afterLoad, nullptr);
    emit q->OnProcessing(false);
    if (then)
        then(ok);
}

void HtmlViewer::Private::engineLoadFinished(int load, bool ok)
{
    if (loadDone && load == loadSerial)
        loadDone(ok);
}

void HtmlViewer::Private::showText(const QString &text, const QString &folder)
{
    rememberPlace();
    documentFile.clear();
    // The closing slash makes the folder the base of relative links: a.png against /docs/ is
    // /docs/a.png, but against /docs it would be /a.png.
    documentUrl = QUrl::fromLocalFile(folder.endsWith(QLatin1Char('/')) ? folder
                                                                        : folder + QLatin1Char('/'));
    showingEntry = false;
    // Capturing by reference is fine here, as runLoad() calls this before it returns in both
    // modes.
    runLoad([&](ViewerEngine &e, int load) { e.showHtml(text, documentUrl, load); });
}

void HtmlViewer::Private::showFile(const QString &path, std::function<void(bool ok)> finished)
{
    documentFile = path;
    documentUrl = QUrl::fromLocalFile(path);
    runLoad([&](ViewerEngine &e, int load) { e.showUrl(documentUrl, load); }, std::move(finished));
}

void HtmlViewer::LoadLines(const QStringList &lines)
{
    LoadTextBuffer(lines.join(QLatin1Char('\n')));
}

void HtmlViewer::LoadTextBuffer(const QString &text)
{
    // Text that arrives during a load is dropped, not queued; callers can ask isLoading() first.
    if (!d->loading)
        d->showText(text, QDir::currentPath());
}

void HtmlViewer::LoadLines(const QStringList &lines, const QString &folder)
{
    LoadTextBuffer(lines.join(QLatin1Char('\n')), folder);
}

void HtmlViewer::LoadTextBuffer(const QString &text, const QString &folder)
{
    if (!d->loading)
        d->showText(text, QDir(folder).absolutePath());
}

bool HtmlViewer::Private::showsTextOf(const QString &folder) const
{
    // An update in place needs a page that loaded well from text; a file's page, a failed load or
    // one still running needs a full load instead.
    if (loading || !engine || neverShown || !lastLoadOk || !documentFile.isEmpty())
        return false;
    QString absolute = QDir(folder).absolutePath();
    if (!absolute.endsWith(QLatin1Char('/')))
        absolute += QLatin1Char('/');
    return documentUrl == QUrl::fromLocalFile(absolute);
}

bool HtmlViewer::updateTextBuffer(const QString &text, const QString &folder)
{
    if (!d->showsTextOf(folder))
        return false;
    SyncCall<bool> call;
    d->engine->updateHtml(text, call.callback());
    // False also covers an answer that came too late, so it does not prove that the page is
    // unchanged.
    return call.wait(answerTimeoutMs).value_or(false);
}

bool HtmlViewer::updateTextLines(const QString &shown, const QString &text, int firstLine, int endLine,
                                 const QString &fragment, const QString &folder)
{
    if (!d->showsTextOf(folder))
        return false;
    SyncCall<bool> call;
    d->engine->updateHtmlPart(shown, text, firstLine, endLine, fragment, call.callback());
    return call.wait(answerTimeoutMs).value_or(false);
}

bool HtmlViewer::isLoading() const
{
    return d->loading;
}

void HtmlViewer::setLoadsInBackground(bool background)
{
    d->loadsInBackground = background;
}

void HtmlViewer::setLoadTimeout(int ms)
{
    // Read when a load starts; a background load already running keeps its old limit.
    d->loadTimeoutMs = ms;
}

QString HtmlViewer::DocumentFile() const
{
    return d->documentFile;
}

QString HtmlViewer::plainText() const
{
    SyncCall<QString> call;
    d->ensureEngine().plainText(call.callback());
    return call.wait(answerTimeoutMs).value_or(QString());
}

int HtmlViewer::Private::currentPosition()
{
    return script(QStringLiteral("Math.round(window.scrollY)")).toInt();
}

void HtmlViewer::Private::scrollTo(int position)
{
    // Nothing waits for the answer: a later script of ours runs after this one
    // in the page, so it sees the new place.
    ensureEngine().runScript(QStringLiteral("window.scrollTo(0, %1)").arg(qMax(0, position)),
                             [](const QVariant &) {});
}

void HtmlViewer::Private::scrollToAnchor(const QString &anchor)
{
    // An empty anchor ("#") means the top, as in a browser. Nothing waits for
    // the answer, as with scrollTo.
    ensureEngine().runScript(QStringLiteral(R"JS(
(function (name) {
    var target = name === '' ? null
        : document.getElementById(name) || document.getElementsByName(name)[0];
    if (target)
        target.scrollIntoView();
    else if (name === '')
        window.scrollTo(0, 0);
})(%1)
)JS").arg(scriptString(anchor)), [](const QVariant &) {});
}

int HtmlViewer::ViewPosition() const
{
    // During a load this is the position waiting to be applied, so a value just set reads back the
    // same.
    if (d->loading)
        return d->positionAfterLoad.value_or(0);
    if (!d->engine || d->neverShown)
        return 0;
    return d->currentPosition();
}

void HtmlViewer::setViewPosition(int position)
{
    // Kept until endLoad() applies it, the last value set winning. Before the first page there is
    // nothing to scroll and the value is dropped.
    if (d->loading)
        d->positionAfterLoad = position;
    else if (d->engine && !d->neverShown)
        d->scrollTo(position);
}

void HtmlViewer::Private::engineLinkHovered(const QUrl &url)
{
    const QString target = linkTargetFromUrl(url, documentUrl);
    // Signals only changes, including the change to an empty target when the mouse leaves a link.
    if (target == hoveredTarget)
        return;
    hoveredTarget = target;
    emit q->OnHotSpotCovered(target);
}

void HtmlViewer::Private::engineLinkClicked(const QUrl &url)
{
    whenNoWait(q, [this, url] { clicked(url); });
}

void HtmlViewer::Private::engineFormSubmitted(const QString &action, const QString &method,
                                               const QStringList &fields)
{
    whenNoWait(q, [this, action, method, fields] { emit q->OnFormSubmit(action, method, fields); });
}

void HtmlViewer::Private::engineStopped(const QString &reason)
{
    // The label is made once and reused. It is plain text, so markup in the reason shows as
    // written.
    if (!stoppedMessage) {
        stoppedMessage = new QLabel(q);
        stoppedMessage->setObjectName(QStringLiteral("ViewerEngineStopped"));
        stoppedMessage->setAlignment(Qt::AlignCenter);
        stoppedMessage->setWordWrap(true);
        stoppedMessage->setTextFormat(Qt::PlainText);
        layout->addWidget(stoppedMessage);
    }
    stoppedMessage->setText(
        QStringLiteral("The HTML preview stopped: %1.\n\nThe text being edited is not affected. "
                       "It starts again with the next page shown.").arg(reason));
    engine->widget()->hide();
    stoppedMessage->show();
}

void HtmlViewer::Private::showEngineAgain()
{
    // Tests isHidden(), not isVisible(): the latter is also false while the viewer itself is
    // hidden, and the message would then stay in place of the page.
    if (!stoppedMessage || stoppedMessage->isHidden())
        return;
    stoppedMessage->hide();
    engine->widget()->show();
}

void HtmlViewer::Private::engineLineActivated(int line)
{
    whenNoWait(q, [this, line] { emit q->OnSourceLineActivated(line); });
}

void HtmlViewer::showSourceLine(int elementLine, double viewShare)
{
    if (d->loading || !d->engine || d->neverShown)
        return;
    // `viewShare` is how far down the view the element's top should land: an element at 1000 in a
    // view 600 high with a share of 0.25 scrolls to 1000 - 150 = 850. A negative line means the
    // top; a line with no element, or one held by the body or root, leaves the page where it is.
    d->engine->runScript(QStringLiteral(R"JS(
(function (line, share) {
    if (line < 0) {
        window.scrollTo(0, 0);
        return;
    }
    var element = document.querySelector('[data-kivo-line="' + line + '"]');
    if (!element || element === document.body || element === document.documentElement)
        return;
    var top = element.getBoundingClientRect().top + window.scrollY;
    window.scrollTo(0, Math.max(0, Math.round(top - share * window.innerHeight)));
})(%1, %2)
)JS").arg(elementLine).arg(qBound(0.0, viewShare, 1.0)), [](const QVariant &) {});
}

void HtmlViewer::Private::engineContextMenu(const QPoint &pos)
{
    // The viewer's own context menu policy decides, as for any widget.
    QWidget *view = engine->widget();
    // `pos` is in the engine widget's coordinates, so it is mapped to the viewer's own.
    // sendEvent() delivers before returning, which lets the event live on the stack.
    QContextMenuEvent event(QContextMenuEvent::Mouse, view->mapTo(q, pos), view->mapToGlobal(pos));
    QCoreApplication::sendEvent(q, &event);
}

} // namespace kivo
